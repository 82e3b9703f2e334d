// Qt's own file dialog opens as wide as the columns of its list need for the
// folder it opens in: the names, sizes, types and dates of its entries and
// the columns' headings, in the language Qt speaks, are not cut ("208...tes").
#pragma once

class QFileDialog;

// Call once the dialog's folder and name filters are set, before it shows.
// The user may narrow it again once it is open.
void openWideEnoughForItsColumns(QFileDialog& dialog);
