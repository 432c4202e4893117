# MFC's dialogs and controls over Win32 (property sheets, data exchange, the control wrappers):
# part of the Wine build's mfc library, since they need user32 and comctl32.
target_sources(mfc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/combobox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/imagelist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/listctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/spinbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/static.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/tooltip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ctrl/treectrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dlgs/colordialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dlgs/dataexchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dlgs/filedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dlgs/propertypage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dlgs/propertysheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gdi/palette.cpp
)
