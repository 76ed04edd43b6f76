#pragma once

// A command-line tool prints its own messages only. From the call on, Qt's remarks on its
// set-up and work (a missing runtime folder, the image libraries' warnings) are dropped;
// Qt's critical and fatal messages still reach standard error.
void KeepQtQuiet();
