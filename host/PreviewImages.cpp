#include "host/PreviewImages.h"

namespace host {

void WriteDemoPreviews(ExtensionObject&, const std::filesystem::path&) {}

} // namespace host
