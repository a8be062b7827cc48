#pragma once

#include <QFile>

namespace lumifolio {

// Opens the file for reading only when it is a plain file. A pipe planted at a name the program
// reads (a page, the index) would block the open until someone writes into it; a device would
// feed it without end. False when the file is something else or cannot be opened.
bool openRegularFile(QFile &file);

} // namespace lumifolio
