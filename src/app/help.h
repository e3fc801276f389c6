#pragma once
// The help document, the typing tutorial, the project's web page and its support mail,
// each opened with the desktop's default handler.
#include <QString>

// App_Path + "/KXhelp.html".
void Open_Help();
// App_Path + "/Clavora.html".
void Open_Tutorial();
// The project's web page; when none is configured the help document's section about KX.
void Open_Web_Site();
// A new mail to the support address; nothing when none is configured.
void Open_Support_Mail();

// The configured addresses (empty when the build did not set one).
QString Web_Site_Address();
QString Support_Mail_Address();
bool Support_Mail_Available();
