/*
 * Renders each scene at three widths and one fixed height, then two solid fills, then a small
 * picture of each scene, and passes every result to the output folder with a file name and a
 * caption. Each group of images is written right after the BeginSection call that describes it, so
 * the blocks in Generate must keep that order.
 */
#include "BackgroundGenerator.h"

#include "SceneInfo.h"
#include "ScenePainter.h"

#include <string>

namespace {

constexpr int Height = 1024;

// Width classes by how far the stage pans them: wide pictures travel ±8 units, quadro ±3, short ±1.
struct WidthClass {
    std::string name;
    int width;
};

// The name becomes the file suffix, and the same widths are spelled out in the section text in
// Generate, so both places change together.
const WidthClass WidthClasses[] = {{"wide", 2304}, {"quadro", 1216}, {"short", 800}};

} // namespace

BackgroundGenerator::BackgroundGenerator(OutputFolder& output) : _output(output) {}

void BackgroundGenerator::Generate() {
    _output.BeginSection(
        "Backgrounds", "Opaque stage backgrounds, 1024 pixels high, one per scene and width class: `_wide` "
                       "(2304 wide, for the Wide type), `_quadro` (1216, Quadro) and `_short` (800, Short).");
    for (const SceneInfo& scene : SceneInfo::All()) {
        for (const WidthClass& widthClass : WidthClasses) {
            ScenePainter painter(widthClass.width, Height);
            _output.WriteImage("art/backgrounds/" + scene.name + "_" + widthClass.name + ".png",
                               painter.Paint(scene.scene), scene.description + " (" + widthClass.name + ")",
                               true);
        }
    }
    _output.BeginSection("Effect backgrounds", "Plain fills for the effect background list, 800×1024.");
    const struct {
        const char* name;
        Color color;
        const char* shows;
    } effects[] = {{"effect_black", Color::FromHex(0x000000), "plain black"},
                   {"effect_white", Color::FromHex(0xffffff), "plain white"}};
    for (const auto& effect : effects) {
        Canvas fill(800, Height);
        fill.FillAll(Paint::Solid(effect.color));
        _output.WriteImage(std::string("art/backgrounds/") + effect.name + ".png", fill, effect.shows, true);
    }
    _output.BeginSection("Chapter pictures", "400×240 pictures for chapter cards, one per scene.");
    for (const SceneInfo& scene : SceneInfo::All()) {
        // Painted at twice the final size, so that the reduction to 400×240 averages a block of
        // 2×2 painted pixels into each output pixel and smooths the detail.
        ScenePainter painter(800, 480);
        _output.WriteImage("art/chapters/" + scene.name + ".png",
                           painter.Paint(scene.scene).Resized(400, 240), scene.description, true);
    }
}
