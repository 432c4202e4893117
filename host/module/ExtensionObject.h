// The page objects the host drives: the host application's own interface, nothing of the module.
#pragma once

#include <afx.h>
#include <orlenthext.h>

namespace host {

using ExtensionObject = ::IOrlenthExtension;

} // namespace host
