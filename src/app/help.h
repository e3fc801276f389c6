#pragma once
// The help document, the typing tutorial and the project's web page, opened in the desktop's
// browser, and the support mail in its mail program. Without a browser the documents are
// read in KX's own help window (which then also says what could not be opened).
#include <QString>
#include <functional>

// Whether the desktop has a web browser (looked for once; tests put in their own).
extern std::function<bool()> Web_Browser_Available;
bool Find_Web_Browser();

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
