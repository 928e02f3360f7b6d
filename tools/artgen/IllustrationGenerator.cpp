/*
 * Composes the full-screen illustrations and the onboarding pictures from painted scenes, composed
 * characters and a few props drawn here. The art overlays are written as separate layers of one
 * common screen size, so they can be stacked at the same origin without offsets, while the
 * onboarding stages are flattened into finished pictures. Generate writes the arts first and the
 * onboarding second, both into the same output folder. Skin, variant and hair numbers in the file
 * names are the loop indices that also select the look, so the two always agree.
 */
#include "IllustrationGenerator.h"

#include "CharacterGenerator.h"
#include "Curve.h"
#include "Palette.h"
#include "ScenePainter.h"

#include <cmath>
#include <string>

namespace {

constexpr int ScreenWidth = 576;
constexpr int ScreenHeight = 1024;

// A composed character shrunk by the scale, placed with its top left corner at the point.
Canvas Placed(const Canvas& character, float scale, int left, int top) {
    // The layer has the size of the screen whatever the character's size, so callers can draw or
    // stack it at (0, 0). A negative left shifts the character past the left edge; the scaled size
    // drops its fraction.
    Canvas layer(ScreenWidth, ScreenHeight);
    int width = static_cast<int>(static_cast<float>(character.Width()) * scale);
    int height = static_cast<int>(static_cast<float>(character.Height()) * scale);
    layer.Draw(character.Resized(width, height), left, top);
    return layer;
}

// Two hands, in the skin tone, holding a letter up to read it.
Canvas HandsWithLetter(Color skin) {
    Canvas layer(ScreenWidth, ScreenHeight);
    // The sheet gets its own canvas so that the outline added below follows the paper alone.
    Canvas paper(ScreenWidth, ScreenHeight);
    Path sheet = Path::Polygon({{150, 470}, {430, 450}, {450, 820}, {170, 840}});
    paper.Fill(sheet, Paint::Vertical(450, Color::FromHex(0xfaf3e2), 840, Color::FromHex(0xe8dcc0)));
    for (int line = 0; line < 9; ++line) {
        float y = 510 + static_cast<float>(line) * 32;
        // The lines rise slightly to the right, as the sheet does, and their right ends cycle
        // through 410, 380 and 350 to look handwritten.
        paper.Fill(Path::Stroke({{190, y + 2}, {410 - static_cast<float>(line % 3) * 30, y - 2}}, 3),
                   Paint::Solid(Color::FromHex(0x6a5a8a, 0.7f)));
    }
    paper.AddOutline(Palette::LineFor(Color::FromHex(0xe8dcc0)), 2.5f);
    layer.Draw(paper, 0, 0);
    // Each pass draws one hand, left for -1 and right for 1. The sign mirrors the offsets: the arm
    // leads outwards to the lower edge of the screen, and the thumb points inwards over the sheet.
    for (int side : {-1, 1}) {
        float sign = static_cast<float>(side);
        Canvas hand(ScreenWidth, ScreenHeight);
        float x = side < 0 ? 165.0f : 440.0f;
        hand.Fill(Path::Capsule({x + sign * 60, 1060}, 62, {x + sign * 8, 860}, 44), Paint::Solid(skin));
        hand.Fill(Path::Ellipse({x, 800}, {46, 62}), Paint::Solid(skin));
        // The thumb on the paper's face, the fingers behind it.
        hand.Fill(Path::Capsule({x - sign * 10, 790}, 15, {x - sign * 44, 720}, 12), Paint::Solid(skin));
        // Atop colours only what is already painted, so filling the whole canvas shades just the
        // hand. This has to come before the sleeve, which would otherwise take on the skin's
        // shade.
        hand.FillAll(
            Paint::Linear({x - 60, 0}, {x + 60, 0},
                          {{0, skin.Shaded(0.2f).WithAlpha(0.6f)}, {1, skin.Shaded(0.3f).WithAlpha(0.6f)}}),
            BlendMode::Atop);
        // The sleeve covers the arm below the wrist.
        hand.Fill(Path::Rectangle({0, 905}, {ScreenWidth, ScreenHeight}),
                  Paint::Solid(Color::FromHex(0x6d8fd1)), BlendMode::Atop);
        // Comes after the fills, so that the rim runs around the finished shape and is not painted
        // over.
        hand.AddOutline(Palette::LineFor(skin), 2.5f);
        layer.Draw(hand, 0, 0);
    }
    return layer;
}

// Paints from back to front: wall, table with its grain, glow, then the candle. The glow comes
// before the candle so that it tints the wall and the table but not the candle itself.
Canvas CandleTable() {
    Canvas base(ScreenWidth, ScreenHeight);
    base.FillAll(Paint::Vertical(0, Color::FromHex(0x1c1420), ScreenHeight, Color::FromHex(0x3a2418)));
    base.Fill(Path::Rectangle({0, 560}, {ScreenWidth, ScreenHeight}),
              Paint::Vertical(560, Color::FromHex(0x7a4a2a), ScreenHeight, Color::FromHex(0x4a2a18)));
    // Gives five grain lines, at y = 600, 690, 780, 870 and 960; the next, 1050, is past the lower
    // edge.
    for (float y = 600; y < ScreenHeight; y += 90) {
        base.Fill(Path::Stroke(Curve::Quadratic({0, y}, {288, y + 16}, {576, y - 6}), 3),
                  Paint::Solid(Color::FromHex(0x3a2012, 0.6f)));
    }
    Vector2 flame{470, 300};
    // The light fades to nothing at 420, the same as the circle's radius, so no edge of the circle
    // shows. Change both together.
    base.Fill(Path::Circle(flame, 420),
              Paint::Radial(flame, {420, 420},
                            {{0, Color::FromHex(0xffcf7a, 0.55f)}, {1, Color::FromHex(0xffcf7a, 0)}}));
    base.Fill(Path::RoundedRectangle({440, 330}, {500, 600}, 8),
              Paint::Vertical(330, Color::FromHex(0xfbf2dc), 600, Color::FromHex(0xd9c8a0)));
    base.Fill(Path::Stroke({{470, 330}, {470, 312}}, 3), Paint::Solid(Color::FromHex(0x2a2020)));
    // The flame reaches down to y = 318 and so covers the top of the wick, which ends at 312.
    base.Fill(Path::Smooth({{470, 240}, {486, 290}, {470, 318}, {454, 290}}),
              Paint::Vertical(240, Color::FromHex(0xfff6c8), 318, Color::FromHex(0xff9a3a)));
    // Drawn last, so that it covers the candle's flat lower edge at y = 600.
    base.Fill(Path::Ellipse({470, 605}, {70, 14}), Paint::Solid(Color::FromHex(0xb8902a)));
    return base;
}

} // namespace

IllustrationGenerator::IllustrationGenerator(OutputFolder& output) : _output(output) {}

void IllustrationGenerator::Generate() {
    GenerateArts();
    GenerateOnboarding();
}

// Writes the layers of three arts. Only the forest has companion layers; the balcony and the
// letter consist of a base and the main character.
void IllustrationGenerator::GenerateArts() {
    // This text is the contract for whoever stacks the layers: the name patterns and the order
    // must match the paths written below.
    _output.BeginSection(
        "Art overlays",
        "Full-screen illustrations, 576×1024. `NAME_base.png` is the None layer (sprite 0); "
        "`NAME_player_S.png` the Player layer for main-character skin S; `NAME_npc_V.png` the Npc layer "
        "for companion variant V; `NAME_npc_hair_H.png` the NpcHair layer for the companion's custom hair H. "
        "Stack base, then player, then npc, then npc hair.");
    // Chosen by its position in the list: the descriptions promise a smile, so reordering the
    // expressions would quietly change the pictures.
    const Expression& smile = Expression::All()[1];
    {
        ScenePainter painter(ScreenWidth, ScreenHeight);
        Canvas base = painter.Paint(Scene::CityStreet);
        // Thirteen posts, each 12 wide with gaps of 32. They belong to the base, so the character
        // stacked over it stands in front of the railing.
        for (float x = 10; x < ScreenWidth; x += 44) {
            base.Fill(Path::Rectangle({x, 800}, {x + 12, ScreenHeight}),
                      Paint::Solid(Color::FromHex(0x2a2a34)));
        }
        // Follows the posts and covers their tops, which start at y = 800.
        base.Fill(Path::Rectangle({0, 790}, {ScreenWidth, 812}), Paint::Solid(Color::FromHex(0x3a3a48)));
        _output.WriteImage("art/arts/balcony_evening_base.png", base,
                           "evening street seen from a balcony with a railing", true);
        for (int skin = 0; skin < 3; ++skin) {
            // Uses the same outfit arguments as the forest art, so that the main character looks
            // the same in both; only the skin varies.
            _output.WriteImage(
                "art/arts/balcony_evening_player_" + std::to_string(skin) + ".png",
                Placed(CharacterGenerator::MainCharacter(skin, 2, 0, 2).Compose(smile), 0.92f, 12, 200),
                "the main character smiling on the balcony, skin " + std::to_string(skin));
        }
    }
    {
        ScenePainter painter(ScreenWidth, ScreenHeight);
        _output.WriteImage("art/arts/forest_meeting_base.png", painter.Paint(Scene::Forest),
                           "a path in a sunlit forest", true);
        for (int skin = 0; skin < 3; ++skin) {
            _output.WriteImage(
                "art/arts/forest_meeting_player_" + std::to_string(skin) + ".png",
                Placed(CharacterGenerator::MainCharacter(skin, 2, 0, 2).Compose(smile), 0.62f, -60, 420),
                "the main character on the left, skin " + std::to_string(skin));
        }
        for (int variant = 0; variant < 3; ++variant) {
            // The companion overlaps the main character's area, so this layer belongs above the
            // player layer in the stack.
            _output.WriteImage(
                "art/arts/forest_meeting_npc_" + std::to_string(variant) + ".png",
                Placed(CharacterGenerator::Companion(variant, 0, 0).Compose(smile), 0.64f, 250, 400),
                "the companion on the right, variant " + std::to_string(variant));
        }
        // Drawn over the companion's own hair, at the same place: the custom hair the reader chose for them.
        for (int hair = 0; hair < 3; ++hair) {
            // Scale and position must equal those of the companion layer above, 0.64 at (250,
            // 400), or the hair would slip off the head. The hair is always taken from variant 0,
            // so one picture per hair serves the three variants.
            _output.WriteImage(
                "art/arts/forest_meeting_npc_hair_" + std::to_string(hair) + ".png",
                Placed(CharacterGenerator::Companion(0, hair, 0).HairFrontLayer(), 0.64f, 250, 400),
                "the companion's custom hair " + std::to_string(hair));
        }
    }
    _output.WriteImage("art/arts/candle_letter_base.png", CandleTable(), "a wooden table in candle light",
                       true);
    for (int skin = 0; skin < 3; ++skin) {
        // The skin number indexes the palette directly, so the palette needs at least three tones,
        // in the order that the other arts use for their skins.
        _output.WriteImage("art/arts/candle_letter_player_" + std::to_string(skin) + ".png",
                           HandsWithLetter(Palette::SkinTones()[static_cast<std::size_t>(skin)]),
                           "the main character's hands holding a letter, skin " + std::to_string(skin));
    }
}

// Composes six characters once and uses each twice: in its stage's choice picture and on its own
// card.
void IllustrationGenerator::GenerateOnboarding() {
    _output.BeginSection(
        "Onboarding",
        "`stage_K.png` (576×1024) is the background of choice stage K; `character_N.png` (400×560) "
        "are the characters offered: stage K shows characters 2K (left) and 2K+1 (right). `choice_K.png` "
        "(576×1024) is stage K with both of its characters standing in it, for the stage screens.");
    const struct {
        Scene scene;
        const char* shows;
    } stages[] = {
        {Scene::SeaShore, "sea shore"}, {Scene::Forest, "forest"}, {Scene::NightSky, "starry night"}};
    const auto& plain = CharacterGenerator::PlainCharacters();
    const Expression& smile = Expression::All()[1];
    CharacterLook dreamer = CharacterGenerator::MainCharacter(1, 3, 2, 1);
    // The order is significant: stage K takes entries 2K and 2K + 1, and the index is also the
    // number in the card's file name. Moving an entry changes both its stage and its file.
    const struct {
        Canvas character;
        Color backdrop;
        std::string shows;
    } cards[] = {
        {plain[1].look.Compose(smile), Color::FromHex(0xf3c1d4), "the friend with the pink bob"},
        {plain[2].look.Compose(smile), Color::FromHex(0xd98a7a), "the rival in the leather jacket"},
        {plain[0].look.Compose(smile), Color::FromHex(0xa9b8d6), "the bearded mentor"},
        {CharacterGenerator::Companion(1, 1, 1).Compose(smile), Color::FromHex(0x9fd1b8),
         "the companion in an orange sweater"},
        {dreamer.Compose(smile), Color::FromHex(0xc9b8f0), "a curly-haired girl in school uniform"},
        {CharacterGenerator::Companion(2, 2, 0).Compose(smile), Color::FromHex(0xf0d29a),
         "a spiky-haired young man in a vest"},
    };
    // Clear down to 0.45 * 1024 = 461 pixels, then darker towards the bottom. It does not depend
    // on the scene, so one paint serves the three stages.
    const Paint bottomShade = Paint::Vertical(ScreenHeight * 0.45f, Color::FromHex(0x10101a, 0), ScreenHeight,
                                              Color::FromHex(0x10101a, 0.75f));
    for (int stage = 0; stage < 3; ++stage) {
        // Painted once per stage and then copied, so that the stage picture and the choice picture
        // each start from the scene without the other's shading.
        const Canvas scene = ScenePainter(ScreenWidth, ScreenHeight).Paint(stages[stage].scene);
        Canvas picture = scene;
        picture.FillAll(bottomShade);
        _output.WriteImage("art/onboarding/stage_" + std::to_string(stage) + ".png", picture,
                           std::string(stages[stage].shows) + ", darkened at the bottom for the text", true);
        // The two characters stand a little apart, slightly turned to each other by their places, with the
        // lower part of the picture kept dark for the cards that tell about them.
        Canvas choice = scene;
        // Both ends have the same colour, so this is an even, slight dimming. It is applied before
        // the pair is drawn, which leaves the characters brighter than their background.
        choice.FillAll(Paint::Vertical(0, Color::FromHex(0x10101a, 0.15f), ScreenHeight,
                                       Color::FromHex(0x10101a, 0.15f)));
        // Stage 0 shows cards 0 and 1, stage 1 cards 2 and 3, stage 2 cards 4 and 5.
        const int left = stage * 2;
        // The pictures end at the thighs: the pair fades out above that edge.
        Canvas pair = Placed(cards[left].character, 0.56f, -30, 150);
        // The right character is drawn over the left one where they overlap, and stands 20 pixels
        // lower.
        pair.Draw(Placed(cards[left + 1].character, 0.56f, 270, 170), 0, 0);
        // Erases by the strength of the paint: nothing at y = 560, half at 630, the whole pair
        // from 700 down. It works on the pair's own canvas; after the pair is drawn onto the scene
        // it would cut away the background too.
        pair.FillAll(Paint::Vertical(560, Color::FromHex(0x000000, 0), 700, Color::FromHex(0x000000, 1)),
                     BlendMode::Erase);
        choice.Draw(pair, 0, 0);
        // Goes over the scene and the pair together, from y = 512, so the faded lower ends of the
        // characters sink into the same darkness as the background.
        choice.FillAll(Paint::Vertical(ScreenHeight * 0.5f, Color::FromHex(0x10101a, 0), ScreenHeight,
                                       Color::FromHex(0x10101a, 0.85f)));
        _output.WriteImage("art/onboarding/choice_" + std::to_string(stage) + ".png", choice,
                           std::string(stages[stage].shows) + " with " + cards[left].shows +
                               " on the left and " + cards[left + 1].shows + " on the right",
                           true);
    }
    // The bound must match the number of cards, two for each of the three stages.
    for (int card = 0; card < 6; ++card) {
        _output.WriteImage("art/onboarding/character_" + std::to_string(card) + ".png",
                           CharacterGenerator::Card(cards[card].character, cards[card].backdrop),
                           cards[card].shows, true);
    }
}
