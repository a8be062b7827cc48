#pragma once

namespace lumifolio {

// Where no desktop session set XDG_RUNTIME_DIR (as root from a console, or over ssh), Qt warns
// on every start before taking /tmp/runtime-USER. The same private folder is set here, quietly:
// made with only the user's own access, and taken only when it is the user's own folder and no
// one else's to read, as Qt itself requires; otherwise Qt's warning stays.
void setRuntimeFolderQuietly();

} // namespace lumifolio
