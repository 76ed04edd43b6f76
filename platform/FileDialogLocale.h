#pragma once
// Qt's own file dialog writes the sizes and dates of its file list in the system's locale,
// whatever language the interface speaks. This has it write them in the interface's locale
// (the default QLocale), as the program's own file list does.

class QFileDialog;

void UseInterfaceLocale(QFileDialog* dialog);
