// Prints the help document's path as the module's code works it out, for HelpDocumentTest: a
// copy of this program under a module file's name stands where the module file would.
#include <cstdio>

#include "model/ModuleInstance.h"

int main() {
    std::fputs(Utf8FromCString(GetHelpDocumentPath()).c_str(), stdout);
    return 0;
}
