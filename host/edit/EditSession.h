// One menu file being edited in the Wine build: the object read from it, what the file held then,
// and the property sheet runs whose OK writes the changes back. A write never silently replaces
// what another program wrote since, and a write that fails keeps the changes for another OK.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/menufile/MenuFile.h"
#include "host/module/ExtensionModule.h"

namespace host {

class EditSession {
public:
    // Reads FILE; throws CommandError naming it when it cannot be read or holds no menu.
    EditSession(const ExtensionModule& module, std::string file);

    ExtensionObject& Object() { return *m_object; }
    const std::string& File() const { return m_file; }
    // The host's page list, handed to the object now and to any object that replaces it.
    void SetSiteStructure(const std::u16string& text);
    // Called after every write, with the object as it was written.
    void OnSaved(std::function<void(ExtensionObject&)> saved) { m_saved = std::move(saved); }

    // Runs the property sheet, owned by hOwner, until it is cancelled or its changes are in the
    // file. When the file changed meanwhile, a message box asks whether to replace it; when the
    // write fails, one says why. Either way, unless replaced, the sheet opens again with the
    // changes, for OK once the cause is mended or Cancel, which gives them up.
    void EditInSheet(HWND hOwner);

    // Why the last changes confirmed with OK are not in the file, or "" when they are.
    const std::string& Unsaved() const { return m_unsaved; }

private:
    bool RunSheet(HWND hOwner); // true when the sheet ended with OK
    bool Save(HWND hOwner, const std::vector<uint8_t>& bytes);
    void Restore(const std::vector<uint8_t>& bytes);

    const ExtensionModule& m_module;
    std::string m_file;
    ObjectPtr m_object;
    FileVersion m_read; // the file as read at the start or as last written here
    std::u16string m_site;
    bool m_bHasSite = false;
    std::function<void(ExtensionObject&)> m_saved;
    std::string m_unsaved;
};

} // namespace host
