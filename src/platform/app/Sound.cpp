/*
 * Loads a sound from a file or from memory by decoding it with the current backend, then plays it
 * through that same backend.
 */
#include "app/Sound.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/OggCheck.h"
#include "app/RegularFile.h"
#include "app/SoundBackend.h"
#include "app/SoundChannel.h"
#include "app/SoundClip.h"

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    // Checked first, so a folder or a missing file gets its own message rather than the generic
    // open failure.
    RegularFile::require(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read sound file \"" + path + "\"");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() catches a read error partway through the file.
    if (in.bad()) throw std::runtime_error("cannot read sound file \"" + path + "\"");
    // The Ogg page check runs only for a lowercase ".ogg" suffix; other files go straight to the
    // backend's decoder.
    if (path.ends_with(".ogg"))
        if (std::string problem = OggCheck::problem(bytes); !problem.empty())
            throw std::runtime_error("cannot decode sound \"" + path + "\": " + problem);
    return fromMemory(bytes, path);
}

std::shared_ptr<Sound> Sound::fromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    std::shared_ptr<SoundBackend> backend = SoundBackend::current();
    std::shared_ptr<const SoundClip> clip = backend->decode(bytes, name);
    return std::make_shared<Sound>(std::move(backend), std::move(clip), name);
}

Sound::Sound(std::shared_ptr<SoundBackend> backend, std::shared_ptr<const SoundClip> clip, std::string name)
    : mBackend(std::move(backend)), mClip(std::move(clip)), mName(std::move(name)) {}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, std::optional<SoundTransform> transform) const {
    // With no transform given, a default SoundTransform is used.
    return mBackend->play(*this, startTimeMs, loops, transform.value_or(SoundTransform{}));
}

double Sound::length() const { return mClip->lengthMs; }
