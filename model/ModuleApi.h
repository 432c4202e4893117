// Symbol visibility of the module: everything is hidden unless marked for export.
#pragma once

#define TESSALINE_API __attribute__((visibility("default")))
