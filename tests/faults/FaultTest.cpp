// The real program on damaged copies of its assets folder. Every fault must stop the start
// with exit code -1 (status 255) and the damaged file named on stderr: no crash, no hang, no
// sanitizer report, never a start that goes on without the file. The copies run headless with
// no display for the "Error" box, which must then give up at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "OggWriter.h"

#include "harness/OggEdits.h"

// The test's own environment, copied with some entries dropped into each spawned program.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// All three paths come from build definitions: the built assets folder, the program, and a scratch
// folder for the cases.
const fs::path kAssets = VERBOLUNE_TEST_ASSETS;
const fs::path kProgram = VERBOLUNE_PROGRAM;
const fs::path kWork = VERBOLUNE_FAULTS_DIR;
// Far above a start, even under the sanitizers: reaching it means the program hangs.
constexpr auto kTimeout = std::chrono::seconds(60);

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files of a case are hard links to the built ones: replace, never write through them.
void replaceFile(const fs::path& file, const std::string& content) {
    // Removing first breaks the hard link, and also clears a folder or pipe left in that place, so
    // the stream below writes a new file rather than the built asset that every case shares.
    fs::remove_all(file);
    std::ofstream(file, std::ios::binary) << content;
}

// The original content of an asset file; nothing for a folder.
std::string original(const std::string& file) {
    // A folder, such as "audio", has no content to pass to a damage.
    return fs::is_directory(kAssets / file) ? std::string() : readFile(kAssets / file);
}

// Seeded, so the same case damages the same bytes on every run.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The atlas description with one attribute of one region set to value.
std::string withAttribute(std::string atlas, const std::string& region, const std::string& attribute,
                          const std::string& value) {
    std::smatch found;
    // Group 1 captures the attribute's value inside the named region's tag; the attribute must
    // come after name and follow whitespace, so for example "x" does not match inside "index".
    const std::regex pattern("<SubTexture name=\"" + region + "\"[^>]*\\s" + attribute + "=\"([^\"]*)");
    // When nothing matches, the failure is recorded and the atlas is returned unchanged, so the
    // case still runs.
    if (!std::regex_search(atlas, found, pattern)) {
        ADD_FAILURE() << "no " << attribute << " in region " << region;
        return atlas;
    }
    return atlas.replace(static_cast<std::size_t>(found.position(1)), static_cast<std::size_t>(found.length(1)), value);
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The sound with its last page claiming `frames` samples, its checksums right.
std::string claimingFrames(const std::string& ogg, std::uint64_t frames) {
    return textOf(ogg_edits::claiming(bytesOf(ogg), frames));
}

// A white RGBA picture of side x side pixels: a megabyte of PNG for a gigabyte of pixels.
std::string whitePng(std::uint32_t side) {
    // PNG stores its numbers big-endian: the most significant byte comes first.
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // A PNG chunk is the body's length, then the type and body, then a CRC-32 computed over the
    // type and body together.
    auto chunk = [&](const std::string& type, const std::string& body) {
        const std::string typed = type + body;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
        return be32(static_cast<std::uint32_t>(body.size())) + typed + be32(crc);
    };
    // Each scanline is one filter byte followed by four 0xFF bytes per pixel; at 16384 a side that
    // makes 65537 bytes, and 16384 x 16384 x 4 bytes is a gigibyte of pixels.
    std::string row(std::size_t(side) * 4 + 1, '\xFF');
    row[0] = 0;  // no filter
    z_stream z{};
    // Level 9 with a 15-bit window writes the zlib stream that IDAT needs, and Z_RLE suits rows
    // made of a single repeated byte.
    deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_RLE);
    std::string compressed;
    std::vector<unsigned char> out(1 << 20);
    // The loop makes side + 1 passes: the extra pass feeds no input and calls Z_FINISH to close
    // the stream.
    for (std::uint32_t y = 0; y <= side; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = y < side ? static_cast<uInt>(row.size()) : 0;
        // Output is drained a megabyte at a time until deflate leaves room unused, which means it
        // has nothing more to give.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, y < side ? Z_NO_FLUSH : Z_FINISH);
            compressed.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    // The five-byte header tail gives bit depth 8, colour type 6 (RGBA) and no interlace; its
    // length is stated explicitly because the literal contains NUL bytes.
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", be32(side) + be32(side) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", compressed) + chunk("IEND", "");
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The font file with its head table claiming another number of units per em.
std::string withUnitsPerEm(std::string ttf, std::uint16_t units) {
    // Reads `bytes` bytes at offset `at` as a big-endian unsigned number.
    auto be = [&](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(ttf[at + static_cast<std::size_t>(i)]);
        return static_cast<std::size_t>(v);
    };
    // In the font's offset table, the table count sits at byte 4, and 16-byte table records start
    // at byte 12, each holding its table's offset at +8; unitsPerEm lies 18 bytes into head.
    const std::size_t tables = be(4, 2);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (ttf.compare(record, 4, "head") != 0) continue;
        const std::size_t head = be(record + 8, 4);
        ttf[head + 18] = static_cast<char>(units >> 8);
        ttf[head + 19] = static_cast<char>(units & 0xFF);
        return ttf;
    }
    // If no head table is found, the failure is recorded and the font is returned unchanged.
    ADD_FAILURE() << "no head table";
    return ttf;
}

std::string withoutRegions(const std::string& atlas) {
    // Drops every self-closing SubTexture element along with the whitespace before it.
    return std::regex_replace(atlas, std::regex("\\s*<SubTexture[^>]*/>"), "");
}

// seconds of mono silence, encoded as the game's sounds are: a few kilobytes a minute, ten
// megabytes a minute once decoded for the mixer.
std::string silence(int seconds) {
    // The sound goes through a temporary file in the work folder, which is deleted once its bytes
    // are read; at 44100 samples a second, nine minutes comes to 23,814,000 samples.
    const fs::path file = kWork / "silence.ogg";
    fs::create_directories(kWork);
    OggWriter::writeMono(file.string(), Samples(static_cast<std::size_t>(seconds) * 44100, 0.0f), 0.0f);
    const std::string bytes = readFile(file);
    fs::remove(file);
    return bytes;
}

// Damages the file of a case, given its original content.
using Damage = std::function<void(const fs::path& file, const std::string& original)>;

struct Fault {
    std::string name;    // also the name of the case's folder
    std::string file;    // the damaged file, under assets/
    // Called on the file inside the case's copy, after that copy has been made, with the file's
    // original content.
    Damage damage;
    std::string expect;  // what stderr must say beyond the file's name
};

// New content computed from the original.
Damage rewrite(std::function<std::string(const std::string&)> change) {
    // The change is captured by value, because the damage runs long after faultTable has returned.
    return [change](const fs::path& file, const std::string& before) { replaceFile(file, change(before)); };
}

Damage content(std::string bytes) {
    return [bytes](const fs::path& file, const std::string&) { replaceFile(file, bytes); };
}

void removeFile(const fs::path& file, const std::string&) { fs::remove(file); }

// Missing, empty, cut in half, random bytes, another asset's bytes, a folder, a named pipe.
void addEveryKindOfDamage(std::vector<Fault>& faults, const std::string& label, const std::string& file,
                          const std::string& otherFile, unsigned seed) {
    // Only a missing file names a cause; the others expect an empty string, which every stderr
    // contains, so for them only the status and the file's name are checked.
    faults.push_back({label + " missing", file, removeFile, "no such file"});
    faults.push_back({label + " empty", file, content(""), ""});
    faults.push_back({label + " half", file, rewrite([](const std::string& s) { return s.substr(0, s.size() / 2); }), ""});
    // The same size as the original, so only the content differs.
    faults.push_back({label + " garbage", file, content(garbage(original(file).size(), seed)), ""});
    faults.push_back({label + " another file's bytes", file, content(original(otherFile)), ""});
    // The folder gets a child, so it is not empty.
    faults.push_back({label + " a folder", file, [](const fs::path& f, const std::string&) {
                          fs::remove(f);
                          fs::create_directories(f / "inside");
                      },
                      "a folder"});
    faults.push_back({label + " a named pipe", file, [](const fs::path& f, const std::string&) {
                          fs::remove(f);
                          // Opening a FIFO for reading waits for a writer, and none ever comes, so
                          // a program that opened it would run into kTimeout.
                          ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
                      },
                      "a named pipe"});
}

// Each name becomes a case's folder once every non-alphanumeric character is turned into '_', so
// two names must never collapse into the same folder, or two concurrent runs would share it.
std::vector<Fault> faultTable() {
    std::vector<Fault> faults;
    // The fourth argument is an asset of another kind whose bytes replace this file in the
    // "another file's bytes" case.
    addEveryKindOfDamage(faults, "picture", "textures/atlas02.png", "audio/ui click.ogg", 1);
    addEveryKindOfDamage(faults, "atlas description", "textures/atlas02.xml", "textures/atlas02.png", 2);
    addEveryKindOfDamage(faults, "opponents", "data/xmlPersos.xml", "audio/ui click.ogg", 3);
    addEveryKindOfDamage(faults, "word list", "data/xmlLexiqueNomsFeminins.xml", "fonts/Quicksand-Bold.ttf", 4);
    addEveryKindOfDamage(faults, "sound", "audio/spawner loc-ogre-003.ogg", "textures/atlas02.png", 5);
    addEveryKindOfDamage(faults, "font", "fonts/Quicksand-Regular.ttf", "data/xmlTextes.xml", 6);

    const std::string atlas = "textures/atlas01.xml";
    // Every region case changes one attribute of the "couverture" region in atlas01.xml.
    auto region = [&](const std::string& attribute, const std::string& value,
                      const std::string& expect) {
        faults.push_back({"region " + attribute + " \"" + value + "\"", atlas,
                          rewrite([=](const std::string& s) { return withAttribute(s, "couverture", attribute, value); }),
                          expect});
    };
    faults.push_back({"atlas without regions", atlas, rewrite(withoutRegions), "no region \"couverture\""});
    faults.push_back({"second atlas without regions", "textures/atlas02.xml", rewrite(withoutRegions),
                      "\"bouton_couverture\""});
    faults.push_back({"atlas regions renamed", atlas, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("<SubTexture "), "<Region ");
                      }),
                      "<Region> on line 3 is not a SubTexture"});
    faults.push_back({"atlas entity bomb", atlas, content(R"(<?xml version="1.0"?>
<!DOCTYPE TextureAtlas [
  <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
  <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
  <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
  <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
]>
<TextureAtlas imagePath="atlas01.png">&d;&d;&d;&d;&d;&d;&d;&d;</TextureAtlas>
)"),
                      "line 2: a document type declaration"});
    region("width", "abc", "SubTexture \"couverture\" on line 3: width \"abc\" is not a finite number");
    region("width", "", "width \"\" is not a finite number");
    region("x", "NaN", "x \"NaN\" is not a finite number");
    region("y", "-inf", "y \"-inf\" is not a finite number");
    region("height", "INF", "height \"INF\" is not a finite number");
    // "-1" is a finite number but negative, while "1e308" and "99999" are finite yet place the
    // region outside the sheet.
    region("x", "-1", "x \"-1\" is negative");
    region("y", "1e308", "SubTexture \"couverture\" on line 3 lies outside the sheet");
    region("width", "99999", "lies outside the sheet");
    faults.push_back({"atlas region without width", atlas, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("(name=\"couverture\"[^>]*)\\swidth=\"[^\"]*\""), "$1");
                      }),
                      "SubTexture \"couverture\" on line 3 has no width"});
    // Renaming couverture_dos makes a second region named "couverture".
    faults.push_back({"atlas duplicate region", atlas, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("name=\"couverture_dos\""), "name=\"couverture\"");
                      }),
                      "an earlier SubTexture has that name"});
    // atlas01.xml then describes atlas02's picture, and its regions no longer fit on it.
    faults.push_back({"sheets mixed up", "textures/atlas01.png", content(original("textures/atlas02.png")),
                      // Which region falls out first depends on how the pictures were packed.
                      "lies outside the sheet ("});
    faults.push_back({"picture too big", "textures/atlas02.png", rewrite([](std::string s) {
                          // Byte 16 is the first byte of IHDR's width, after the 8-byte signature
                          // and the chunk's length and type; setting it to 1 makes the width at
                          // least 16,777,216.
                          s[16] = 0x01;  // the width's high byte: millions of pixels
                          return s;
                      }),
                      "pixels, more than"});
    faults.push_back({"sheet of 16384 x 16384 pixels of one colour", "textures/atlas01.png", content(whitePng(16384)),
                      "16384 x 16384 pixels, more than"});

    for (const char* xml : {"textures/atlas01.xml", "textures/atlas02.xml", "data/xmlTextes.xml", "data/xmlPersos.xml",
                            "data/xmlLexiqueNomsMasculins.xml", "data/xmlLexiqueNomsFeminins.xml",
                            "data/xmlLexiqueVerbes.xml", "data/xmlLexiqueAdjectifsMasculins.xml",
                            "data/xmlLexiqueAdjectifsFeminins.xml"}) {
        faults.push_back({std::string("malformed ") + xml, xml, rewrite([](const std::string& s) {
                              // rfind finds the last "</", so the cut drops only the root's
                              // closing tag and whatever follows it.
                              return s.substr(0, s.rfind("</"));  // the root element never closes
                          }),
                          "XML parse error on line"});
    }

    const std::string verbes = "data/xmlLexiqueVerbes.xml";
    // 50000 nested elements around a single word, which a parser that recursed once per level
    // would have to descend through.
    faults.push_back({"word list 50000 levels deep", verbes, rewrite([](const std::string&) {
                          std::string deep = "<verbes>";
                          for (int i = 0; i < 50000; ++i) deep += "<a>";
                          deep += "aimer";
                          for (int i = 0; i < 50000; ++i) deep += "</a>";
                          return deep + "</verbes>";
                      }),
                      "the words must come first in <verbes>"});
    faults.push_back({"word list without words", verbes, content("<verbes/>"), "<verbes> on line 1 holds no words"});
    faults.push_back({"word beyond one byte", verbes, rewrite([](const std::string& s) {
                          // The new word contains a two-byte UTF-8 sequence, whose character, by
                          // the expected message, lies above 255.
                          return std::regex_replace(s, std::regex("\naimer\n"), "\nc\xC5\x93ur\n");
                      }),
                      "character U+0153 above 255"});
    const std::string persos = "data/xmlPersos.xml";
    faults.push_back({"one opponent", persos, content("<persos><perso type=\"fee\"/></persos>"),
                      "at least two opponents are needed, found 1"});
    faults.push_back({"opponent of no known type", persos, rewrite([](const std::string& s) {
                          // format_first_only changes only the first opponent, so the file still
                          // holds others of known types.
                          return std::regex_replace(s, std::regex("type=\"ogre\""), "type=\"troll\"",
                                                    std::regex_constants::format_first_only);
                      }),
                      "type \"troll\" is none of"});
    faults.push_back({"opponent out of its place", persos, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("type=\"fee\""), "type=\"dragon\"",
                                                    std::regex_constants::format_first_only);
                      }),
                      "opponent 0 on line 3: an opponent of type \"dragon\" must be one of opponents 8 to 11"});
    faults.push_back({"opponent whose rules leave no word", persos, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("<regle type=\"longueur\">"), "<regle type=\"taille\">",
                                                    std::regex_constants::format_first_only);
                      }),
                      "opponent 1 on line 6: no rule of type \"longueur\" or \"syllabe\""});
    faults.push_back({"stanza whose holes fall off the page", "data/xmlTextes.xml", rewrite([](const std::string& s) {
                          std::string holes;
                          // Fifty holes are added to the first <vers>, more than a line of the
                          // page can hold.
                          for (int i = 0; i < 50; ++i) holes += "<trou type=\"nom\"/>";
                          return std::regex_replace(s, std::regex("<vers>"), "<vers>" + holes,
                                                    std::regex_constants::format_first_only);
                      }),
                      "<vers> on line 4: its text and holes take"});
    faults.push_back({"rule parameter holding an element", persos, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("<parametre>a</parametre>"),
                                                    "<parametre><b>a</b></parametre>");
                      }),
                      "holds more than text"});
    faults.push_back({"stanza text holding an element", "data/xmlTextes.xml", rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("<texte>"), "<texte><b/>",
                                                    std::regex_constants::format_first_only);
                      }),
                      "<texte> on line 4 must hold text"});

    const std::string bold = "fonts/Quicksand-Bold.ttf";
    faults.push_back({"bold font missing", bold, removeFile, "Quicksand Bold"});
    faults.push_back({"bold font empty", bold, content(""), "Quicksand Bold"});
    faults.push_back({"bold font half", bold, rewrite([](const std::string& s) { return s.substr(0, s.size() / 2); }),
                      "Quicksand Bold"});
    // A fixed size and seed, so the bold font's garbage stays the same from run to run.
    faults.push_back({"bold font garbage", bold, content(garbage(96204, 7)), "Quicksand Bold"});

    // Texts and regions the game could lay out or show only wrongly, if at all.
    faults.push_back({"font claiming 16 units per em", bold, rewrite([](const std::string& s) { return withUnitsPerEm(s, 16); }),
                      "over 2 em across"});
    for (const auto& sheetAndName : {std::pair<std::string, std::string>{"textures/atlas02.xml", "trou"},
                                     {"textures/atlas02.xml", "animpersoVertical_01"},
                                     {"textures/atlas01.xml", "couverture"}}) {
        const std::string name = sheetAndName.second;
        faults.push_back({"0 x 0 region " + name, sheetAndName.first, rewrite([name](const std::string& s) {
                              // Both attributes are set on the same region, one after the other.
                              return withAttribute(withAttribute(s, name, "width", "0"), name, "height", "0");
                          }),
                          "SubTexture \"" + name + "\" on line"});
    }
    faults.push_back({"line of 100 m and a hole", "data/xmlTextes.xml", rewrite([](const std::string& s) {
                          // In ECMAScript regular expressions '.' does not match a line break, so
                          // only a <vers> that closes on its own line is replaced.
                          return std::regex_replace(s, std::regex("<vers>.*?</vers>"),
                                                    "<vers><texte>" + std::string(100, 'm') + "</texte><trou type=\"nom\"/></vers>",
                                                    std::regex_constants::format_first_only);
                      }),
                      "<vers> on line 4: its text and holes take"});
    faults.push_back({"title of 350 characters", persos, rewrite([](const std::string& s) {
                          // Fifty copies of the seven-character "la fee " give the 350 characters.
                          return std::regex_replace(s, std::regex("titre=\"[^\"]*\""), "titre=\"" + repeated("la fee ", 50) + "\"",
                                                    std::regex_constants::format_first_only);
                      }),
                      "opponent 0 on line 3: below its title and subtitle"});
    faults.push_back({"word list cut by &#0;", verbes, rewrite([](const std::string& s) {
                          return std::regex_replace(s, std::regex("\naimer\n"), "\naimer\n&#0;\n");
                      }),
                      "\"&#0;\", a character XML does not allow"});

    const std::string ambiance = "audio/ambiance loc-fee.ogg";
    faults.push_back({"long sound cut in half", ambiance,
                      rewrite([](const std::string& s) { return s.substr(0, s.size() / 2); }), "cut short"});
    // 2^40 is the 1099511627776 the message quotes.
    faults.push_back({"sound claiming 2^40 samples", "audio/page tourne-001.ogg",
                      rewrite([](const std::string& s) { return claimingFrames(s, std::uint64_t(1) << 40); }),
                      "its last page claims 1099511627776 samples"});
    faults.push_back({"long sound damaged inside", ambiance, rewrite([](std::string s) {
                          // Overwrites 64 bytes with 'x', starting a third of the way into the
                          // file.
                          for (std::size_t i = s.size() / 3; i < s.size() / 3 + 64; ++i) s[i] = 'x';
                          return s;
                      }),
                      "damaged at byte"});

    // What a file can make the game hold: sizes checked before reading, decoded sound bounded in
    // all, the streamed sounds checked as the others are.
    faults.push_back({"sheet of 4 GB, sparse", "textures/atlas01.png",
                      [](const fs::path& file, const std::string& before) {
                          // Rewriting first breaks the hard link, so resizing cannot grow the
                          // built atlas; the added 4 GiB (4294967296 bytes) is a hole that takes
                          // up disk space only where the file system cannot keep files sparse.
                          replaceFile(file, before);
                          fs::resize_file(file, std::uintmax_t(4) << 30);
                      },
                      "4294967296 bytes, more than the"});
    faults.push_back({"word list of 16 MB of blank lines", verbes, rewrite([](const std::string& s) {
                          // 16 << 20 is 16,777,216 line feeds, far above the 524288-byte limit the
                          // message quotes.
                          return std::regex_replace(s, std::regex("\naimer\n"), "\naimer" + std::string(16 << 20, '\n'));
                      }),
                      "bytes, more than the 524288 such a file may hold"});
    // This case's file is the whole audio folder; only the .ogg files directly inside it are
    // replaced.
    faults.push_back({"every sound nine minutes long", "audio", [](const fs::path& folder, const std::string&) {
                          const std::string long_ = silence(9 * 60);
                          for (const auto& entry : fs::directory_iterator(folder))
                              if (entry.path().extension() == ".ogg") replaceFile(entry.path(), long_);
                      },
                      "more than the 256 MB they may hold together"});
    faults.push_back({"long sound chained to a link at another rate", ambiance, rewrite([](const std::string& s) {
                          // Appends a second link, a copy of the same sound with its rate set to
                          // 22050 Hz.
                          return textOf(ogg_edits::chained(bytesOf(s), ogg_edits::withRate(bytesOf(s), 22050)));
                      }),
                      "its link 2 has 2 channels at 22050 Hz, the first 2 at 44100 Hz"});
    faults.push_back({"long sound chained to a mono link", ambiance, rewrite([](const std::string& s) {
                          return textOf(ogg_edits::chained(bytesOf(s), bytesOf(original("audio/ui click.ogg"))));
                      }),
                      "its link 2 has 1 channel at 44100 Hz, the first 2 at 44100 Hz"});
    faults.push_back({"long sound whose last page claims half its samples", ambiance, rewrite([](const std::string& s) {
                          return claimingFrames(s, ogg_edits::claimedFrames(bytesOf(s)) / 2);
                      }),
                      "it holds more samples than its headers say"});
    return faults;
}

// A copy of the program beside a copy of the assets folder, both of hard links where the
// file system allows (the program finds its assets beside itself).
void linkOrCopy(const fs::path& from, const fs::path& to) {
    // A hard link fails across file systems, and then the file is copied instead.
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error) fs::copy_file(from, to);
}

// Builds a fresh folder with the program and, under it, an assets tree of links, because the
// program looks for its assets beside itself.
fs::path prepareCase(const std::string& name) {
    std::string folder = name;
    for (char& c : folder)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const fs::path dir = kWork / folder;
    fs::remove_all(dir);
    fs::create_directories(dir);
    linkOrCopy(kProgram, dir / kProgram.filename());
    // Each directory is visited before its entries, so a folder exists before its files are linked
    // into it.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const fs::path target = dir / "assets" / fs::relative(entry.path(), kAssets);
        if (entry.is_directory()) fs::create_directories(target);
        else linkOrCopy(entry.path(), target);
    }
    return dir;
}

struct Outcome {
    int status = -1;  // exit code, or -1 when killed
    bool timedOut = false;
    double seconds = 0;
    long peakKb = 0;  // the most memory the process held
    std::string stderrText;
};

class Process {
public:
    // The process is spawned by the constructor, and its start time is kept for the timeout.
    explicit Process(const fs::path& dir) : mDir(dir), mStart(Clock::now()) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // No display: the "Error" box has nowhere to show and must give up at once.
            const char* const dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="};
            // rfind with position 0 is a prefix test, so every variable with one of these names is
            // dropped, whatever its value.
            if (std::none_of(std::begin(dropped), std::end(dropped), [&](const char* d) { return entry.rfind(d, 0) == 0; }))
                env.push_back(entry);
        }
        env.push_back("SDL_VIDEODRIVER=offscreen");
        env.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        // envp points into the strings of env, which outlive the posix_spawn call below.
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // stderr goes to a file in the case's folder, truncated on each spawn, so a retry
        // overwrites the earlier run's text.
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string program = (dir / kProgram.filename()).string();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        // If the spawn fails, mPid stays -1, and poll reports at once with status -1.
        if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    // The run once the process has ended, or nothing while it runs; kills it at the timeout.
    bool poll(Outcome& run) {
        int status = 0;
        rusage usage{};
        const double seconds = std::chrono::duration<double>(Clock::now() - mStart).count();
        // With WNOHANG, wait4 returns 0 while the process is still running.
        if (mPid > 0 && wait4(mPid, &status, WNOHANG, &usage) == 0) {
            if (Clock::now() - mStart < kTimeout) return false;
            kill(mPid, SIGKILL);
            wait4(mPid, &status, 0, &usage);
            run.timedOut = true;
        }
        // On Linux, ru_maxrss is given in kilobytes.
        run.peakKb = usage.ru_maxrss;
        // A process killed by a signal does not count as exited and gets -1; exit(-1) shows up as
        // 255.
        run.status = mPid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.seconds = seconds;
        run.stderrText = readFile(mDir / "stderr.txt");
        return true;
    }

    void terminate() { kill(mPid, SIGTERM); }

private:
    fs::path mDir;
    Clock::time_point mStart;
    pid_t mPid = -1;
};

// LeakSanitizer's own tracer now and then crashes while it stops the threads at exit: such a
// run tells nothing about the program, and runs once more.
bool lsanFailed(const Outcome& run) {
    return run.stderrText.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

// Matches every sanitizer's banner as well as the "runtime error:" lines of the
// undefined-behaviour checks.
bool sanitizerReport(const std::string& text) {
    return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kAssets / "textures/atlas01.png")) GTEST_SKIP() << "no built assets folder";
    }
};

}  // namespace

TEST_F(FaultTest, EveryDamagedAssetStopsTheStartNamingItsFile) {
    const std::vector<Fault> faults = faultTable();
    // Half the hardware threads, from 1 to 4; a hardware_concurrency of 0 still gives 1.
    const unsigned jobs = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::vector<Outcome> runs(faults.size());
    std::vector<fs::path> dirs(faults.size());
    std::vector<std::pair<std::size_t, Process>> running;
    std::vector<std::size_t> again;  // cases to run once more
    std::vector<bool> retried(faults.size(), false);
    const auto start = Clock::now();
    // The loop ends only when every case has started, none is running, and no retry is waiting.
    for (std::size_t next = 0; next < faults.size() || !running.empty() || !again.empty();) {
        // Retries go first; each reuses its case's damaged folder as it stands, without damaging
        // it again.
        while (!again.empty() && running.size() < jobs) {
            running.emplace_back(again.back(), Process(dirs[again.back()]));
            again.pop_back();
        }
        while (next < faults.size() && running.size() < jobs) {
            dirs[next] = prepareCase(faults[next].name);
            // The damage applies to the case's copy, and receives the untouched original from the
            // built assets.
            faults[next].damage(dirs[next] / "assets" / faults[next].file, original(faults[next].file));
            running.emplace_back(next, Process(dirs[next]));
            ++next;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Finished jobs leave the list, and a run spoiled by LeakSanitizer is queued again, but
        // only once.
        std::erase_if(running, [&](auto& job) {
            const std::size_t i = job.first;
            if (!job.second.poll(runs[i])) return false;
            if (!retried[i] && lsanFailed(runs[i])) {
                retried[i] = true;
                again.push_back(i);
            }
            return true;
        });
    }

    std::printf("%-52s %6s %7s  %s\n", "fault", "status", "seconds", "message");
    for (std::size_t i = 0; i < faults.size(); ++i) {
        const Fault& fault = faults[i];
        const Outcome& run = runs[i];
        const std::string firstLine = run.stderrText.substr(0, run.stderrText.find('\n'));
        std::printf("%-52s %6d %7.2f  %s\n", fault.name.c_str(), run.status, run.seconds, firstLine.substr(0, 200).c_str());
        // Only the file's own name is searched for, for example "atlas02.png", not its path.
        const bool named = run.stderrText.find(fs::path(fault.file).filename().string()) != std::string::npos;
        const bool said = run.stderrText.find(fault.expect) != std::string::npos;
        if (!run.timedOut && run.status == 255 && named && said && !sanitizerReport(run.stderrText)) {
            fs::remove_all(dirs[i]);  // a failed case's folder stays for a look
            continue;
        }
        ADD_FAILURE() << fault.name << (run.timedOut ? ": hangs" : "") << "\nstatus " << run.status
                      << (named ? "" : ", the file is not named") << (said ? "" : ", expected: " + fault.expect)
                      << "\n" << run.stderrText;
    }
    std::printf("%zu faults in %.1f s, %u at a time\n", faults.size(),
                std::chrono::duration<double>(Clock::now() - start).count(), jobs);
}

// A start that goes on until it is asked to end, which it then does cleanly.
Outcome startAndTerminate(const fs::path& dir) {
    // A second attempt is made only when LeakSanitizer itself crashed during the first.
    Outcome run;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Process process(dir);
        // Long enough for the start to finish or fail (a failure ends the process at once).
        std::this_thread::sleep_for(std::chrono::seconds(5));
        // After five seconds the program must still be running; poll returning true here would
        // mean it stopped by itself.
        EXPECT_FALSE(process.poll(run)) << "ended on its own: " << run.stderrText;
        process.terminate();
        while (!process.poll(run)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!lsanFailed(run)) break;
    }
    EXPECT_FALSE(run.timedOut);
    // A SIGTERM must end the program with exit code 0; being killed by the signal would give -1.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderrText.find("Error"), std::string::npos) << run.stderrText;
    EXPECT_FALSE(sanitizerReport(run.stderrText)) << run.stderrText;
    return run;
}

TEST_F(FaultTest, IntactAssetsStartTheGameAndATerminationEndsItCleanly) {
    const fs::path dir = prepareCase("intact");
    startAndTerminate(dir);
    if (!HasFailure()) fs::remove_all(dir);
}

// Files the game does not register never stop it and are never decoded: links that go round in
// circles, a link to nothing, a big picture and copies of the longest sounds.
TEST_F(FaultTest, HarmlessExtrasStartTheGameInTheMemoryOfAnIntactStart) {
    const fs::path intact = prepareCase("intact for extras");
    const fs::path extras = prepareCase("harmless extras");
    const fs::path assets = extras / "assets";
    // audio/loop points back to the assets folder, and circle points to loop, so following links
    // goes round in circles.
    fs::create_directory_symlink("..", assets / "audio" / "loop");
    fs::create_directory_symlink("loop", assets / "circle");
    fs::create_symlink("nowhere.png", assets / "textures" / "dangling.png");
    fs::create_symlink("self.png", assets / "textures" / "self.png");
    // 8192 x 8192 white pixels, 256 MiB once decoded to RGBA.
    std::ofstream(assets / "textures" / "unused.png", std::ios::binary) << whitePng(8192);
    fs::create_directories(assets / "audio" / "copies");
    for (int i = 0; i < 12; ++i)
        linkOrCopy(kAssets / "audio" / "ambiance loc-fee.ogg", assets / "audio" / "copies" / ("ambiance " + std::to_string(i) + ".ogg"));

    // The intact start is measured in the same way, so the comparison below is between two runs
    // under the same conditions.
    const Outcome reference = startAndTerminate(intact);
    const Outcome run = startAndTerminate(extras);
    std::printf("peak memory: %.1f MB with the extras, %.1f MB intact: %.2f\n", run.peakKb / 1024.0,
                reference.peakKb / 1024.0, double(run.peakKb) / double(reference.peakKb));
    // Peak memory with the extras must stay within 20% of the intact start.
    EXPECT_LT(double(run.peakKb), 1.2 * double(reference.peakKb));
    if (!HasFailure()) {
        fs::remove_all(intact);
        fs::remove_all(extras);
    }
}
