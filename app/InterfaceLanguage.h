#pragma once

// The language of the texts the program's own components and Qt's dialogs (the file and
// colour dialogs, the buttons of message boxes) show. The program's components are written
// with English texts; Chinese puts their translations and Qt's own Chinese translations in
// front of them, and makes Chinese (China) the locale in which the program names file types
// and writes dates; English keeps the user's locale. Choosing again replaces the earlier
// choice. A translation that is not installed leaves its texts in English.
void UseInterfaceLanguage(bool chinese);
