// What assistive technology sees of the main list.
#pragma once

// Makes every RowListView known to assistive technology as a list whose children are its rows
// (each a list item with the row's text, selectable, with the focus on the current row), as Qt
// shows its own list views. Only rows asked for get an interface. Safe to call more than once.
void InstallListBoxAccessibility();
