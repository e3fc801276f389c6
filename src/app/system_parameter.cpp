#include "app/system_parameter.h"

System_Parameter_Record System_Parameter;
QString App_Path;
bool English_Font_Added = false;
bool Chinese_Font_Added = false;

void Set_App_Path(const QString &folder)
{
    QString path = folder;
    // A program in the file system's root would otherwise give paths with "//".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path == QLatin1String("/"))
        path.clear();
    App_Path = path;
}
