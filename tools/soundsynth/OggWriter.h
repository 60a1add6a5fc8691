#pragma once
#include <string>

#include "Stereo.h"

// Encodes 44.1 kHz audio to an Ogg Vorbis file (VBR). The stream serial number is fixed so the
// same samples always give the same bytes.
class OggWriter {
public:
    static void writeMono(const std::string& path, const Samples& s, float quality);
    static void writeStereo(const std::string& path, const Stereo& s, float quality);

private:
    static void write(const std::string& path, const Samples* channels[], int count,
                      float quality);
};
