/*
 * Finds, loads and caches the font faces. A request passes through three stages, each done once
 * per style or size: Located settles the path, from a set file or fontconfig's match, Loaded reads
 * the bytes, and Get opens a Font on them. The matching runs on its own thread and is collected by
 * the first style that needs it, so its errors travel as text in a Match and are thrown on the
 * caller's thread.
 */
#include "engine/text/FontLibrary.h"

#include "engine/io/BinaryFile.h"

#include <SDL_ttf.h>
#include <array>
#include <cstddef>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

constexpr const char* familyName = "DejaVu Sans";
constexpr std::size_t maximumFontBytes = 64u * 1024u * 1024u;

struct PatternCloser {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternCloser>;

// The styles' order in the enum is their index in the arrays of four; a fifth style needs larger
// arrays.
std::size_t SlotOf(FontStyle style) {
    return static_cast<std::size_t>(style);
}

struct ConfigCloser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// Asks fontconfig for the family in the style; fills in whether the match lacks the weight or slant asked
// for, or the reason there is no match.
FontLibrary::Match MatchFontFile(FcConfig* config, FontStyle style) {
    FontLibrary::Match found;
    PatternPointer pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, IsItalic(style) ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Fontconfig needs both substitutions, the configuration's rules and then the defaults, before
    // it can match.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPointer match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file = nullptr;
    // The string belongs to the match pattern, so it is copied into found.path before the pattern
    // is destroyed.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        found.error = std::string("no font file matches ") + familyName;
        return found;
    }
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    found.path = reinterpret_cast<const char*>(file);
    // Fontconfig returns the nearest font, which may not be as asked. Demibold or heavier passes
    // as bold, and an italic slant passes as well as an oblique one; otherwise the look is
    // synthesised.
    found.lacksBold = IsBold(style) && weight < FC_WEIGHT_DEMIBOLD;
    found.lacksItalic = IsItalic(style) && slant == FC_SLANT_ROMAN;
    return found;
}

// Every style's match from one configuration of its own (loading one costs more than all the matches),
// destroyed afterwards so that nothing of fontconfig's is left behind.
std::array<FontLibrary::Match, 4> MatchFontFiles() {
    std::array<FontLibrary::Match, 4> matches;
    std::unique_ptr<FcConfig, ConfigCloser> config(FcInitLoadConfigAndFonts());
    for (std::size_t slot = 0; slot < matches.size(); ++slot) {
        if (!config) {
            matches[slot].error = "fontconfig cannot start";
        } else {
            matches[slot] = MatchFontFile(config.get(), static_cast<FontStyle>(slot));
        }
    }
    return matches;
}

} // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    // Finding the files takes fontconfig a good part of a frame; it runs while the program starts, so the
    // first frame with text does not wait for it.
    _matching = std::async(std::launch::async, MatchFontFiles);
}

FontLibrary::~FontLibrary() {
    // Faces must be closed while SDL_ttf is still running; left to the member's own destruction,
    // they would close after TTF_Quit.
    _faces.clear();
    TTF_Quit();
}

void FontLibrary::SetFontFile(FontStyle style, std::string path) {
    // The file is drawn as it is, with no synthetic bold or slant, and the null bytes make the
    // next Get read it. A style set this way does not wait for fontconfig.
    _sources[SlotOf(style)] = Source{std::move(path), false, false, nullptr};
    // Drops the faces opened from the former file, which ends references Get gave out for this
    // style.
    std::erase_if(_faces, [style](const auto& entry) { return entry.first.first == style; });
}

FontLibrary::Source& FontLibrary::Located(FontStyle style) {
    Source& source = _sources[SlotOf(style)];
    if (source.path.empty()) {
        // A future can be read only once; the first call waits for the thread and keeps all the
        // matches for the other styles.
        if (_matching.valid()) {
            _matches = _matching.get();
        }
        const Match& match = _matches[SlotOf(style)];
        if (match.path.empty()) {
            throw std::runtime_error(match.error);
        }
        source.path = match.path;
        source.syntheticBold = match.lacksBold;
        source.syntheticItalic = match.lacksItalic;
    }
    return source;
}

FontLibrary::Source& FontLibrary::Loaded(FontStyle style) {
    Source& source = Located(style);
    // The bytes are shared by the style's faces of all sizes.
    if (!source.bytes) {
        source.bytes = std::make_shared<const std::vector<unsigned char>>(
            BinaryFile::Read(source.path, maximumFontBytes));
    }
    return source;
}

const std::string& FontLibrary::FontFile(FontStyle style) {
    return Located(style).path;
}

const Font& FontLibrary::Get(FontStyle style, int pixelSize) {
    auto found = _faces.find({style, pixelSize});
    if (found == _faces.end()) {
        Source& source = Loaded(style);
        // Built before it is put in the map, so a font that fails to open leaves no empty entry.
        // Adding later faces does not move this one.
        auto face =
            std::make_unique<Font>(source.bytes, pixelSize, source.syntheticBold, source.syntheticItalic);
        found = _faces.emplace(std::make_pair(style, pixelSize), std::move(face)).first;
    }
    return *found->second;
}

} // namespace engine
