/*
 * Encodes one or two channels to an Ogg Vorbis file with libvorbis. The three header packets are
 * flushed onto their own pages first. The samples then go in as Chunk-frame pieces, each filled
 * block is analysed and its packets are paged out, and a zero-length write marks the end. The loop
 * stops only once the end-of-stream page has been written, so every queued packet reaches the
 * file.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "Mix.h"

static constexpr int StreamSerial = 0x566C756E;
static constexpr std::size_t Chunk = 4096;

void OggWriter::writeMono(const std::string& path, const Samples& s, float quality) {
    const Samples* channels[] = {&s};
    write(path, channels, 1, quality);
}

void OggWriter::writeStereo(const std::string& path, const Stereo& s, float quality) {
    const Samples* channels[] = {&s.left, &s.right};
    write(path, channels, 2, quality);
}

void OggWriter::write(const std::string& path, const Samples* channels[], int count,
                      float quality) {
    // The file closes itself on every exit, including the exceptions thrown below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    auto emit = [&](const ogg_page& page) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file.get()) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file.get()) !=
                static_cast<std::size_t>(page.body_len))
            throw std::runtime_error("cannot write " + path);
    };

    vorbis_info info;
    vorbis_info_init(&info);
    // quality is the libvorbis VBR quality, roughly −0.1 to 1.0; a refused setting throws before
    // any other encoder state has been set up.
    if (vorbis_encode_init_vbr(&info, count, static_cast<long>(Mix::Rate), quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, StreamSerial);

    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The first audio packet must start on a new page.
    while (ogg_stream_flush(&stream, &page) != 0) emit(page);

    // Every channel is read for as many frames as the first one has.
    const std::size_t frames = channels[0]->size();
    bool ended = false;
    for (std::size_t at = 0; !ended;) {
        // at never passes frames, so this subtraction cannot wrap; n is 0 only once every sample
        // has been handed over.
        const std::size_t n = std::min(Chunk, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // libvorbis supplies one float array per channel, and the samples are copied into them
            // as they are.
            for (int c = 0; c < count; ++c)
                std::copy_n(channels[c]->begin() + static_cast<std::ptrdiff_t>(at), n, buffer[c]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    emit(page);
                    // Only the page carrying the end-of-stream flag ends the loop; until then,
                    // later rounds keep signalling the end and draining blocks.
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}
