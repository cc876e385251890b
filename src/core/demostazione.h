#pragma once
// The inspection station's settings in the demo folder: its name, the metre
// counter, the piece-number range, the calibration file and the day log,
// each key written only when the file lacks it (a demo made before the
// station existed gets them, a value changed by hand stays). The demo frame
// (core/demo.h) writes them for every demo, new or existing, whichever
// areas the program registers: the settings files are the core's.
class QDir;

namespace tz {

// False when a key could not be written.
bool impostazioniStazioneDemo(const QDir &cartella);

} // namespace tz
