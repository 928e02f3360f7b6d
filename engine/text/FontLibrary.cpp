#include "engine/text/FontLibrary.h"

#include "engine/io/BinaryFile.h"

#include <SDL_ttf.h>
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

std::size_t SlotOf(FontStyle style) {
    return static_cast<std::size_t>(style);
}

// Asks fontconfig for the family in the style; fills in whether the match lacks the weight or slant asked
// for.
struct ConfigCloser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// Asks fontconfig for the family in the style; fills in whether the match lacks the weight or slant asked
// for. A configuration of its own, destroyed after the match, leaves nothing of fontconfig's behind.
std::string MatchFontFile(FontStyle style, bool& lacksBold, bool& lacksItalic) {
    std::unique_ptr<FcConfig, ConfigCloser> config(FcInitLoadConfigAndFonts());
    if (!config) {
        throw std::runtime_error("fontconfig cannot start");
    }
    PatternPointer pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, IsItalic(style) ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPointer match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        throw std::runtime_error(std::string("no font file matches ") + familyName);
    }
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    lacksBold = IsBold(style) && weight < FC_WEIGHT_DEMIBOLD;
    lacksItalic = IsItalic(style) && slant == FC_SLANT_ROMAN;
    return reinterpret_cast<const char*>(file);
}

} // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    _faces.clear();
    TTF_Quit();
}

void FontLibrary::SetFontFile(FontStyle style, std::string path) {
    _sources[SlotOf(style)] = Source{std::move(path), false, false, nullptr};
    std::erase_if(_faces, [style](const auto& entry) { return entry.first.first == style; });
}

FontLibrary::Source& FontLibrary::Located(FontStyle style) {
    Source& source = _sources[SlotOf(style)];
    if (source.path.empty()) {
        source.path = MatchFontFile(style, source.syntheticBold, source.syntheticItalic);
    }
    return source;
}

FontLibrary::Source& FontLibrary::Loaded(FontStyle style) {
    Source& source = Located(style);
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
        auto face =
            std::make_unique<Font>(source.bytes, pixelSize, source.syntheticBold, source.syntheticItalic);
        found = _faces.emplace(std::make_pair(style, pixelSize), std::move(face)).first;
    }
    return *found->second;
}

} // namespace engine
