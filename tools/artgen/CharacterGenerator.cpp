/*
 * Combines hairstyles, colours, outfits and accessories into looks, asks each look for its
 * separate layers and writes them with captions, so that pictures from different looks can be
 * stacked. MainCharacter, Companion and PlainCharacters build the looks for the layer files, the
 * portraits and the preview sheet alike, which keeps all of them consistent. The tables at the top
 * are read by index, and for most of them that index also ends up in the file name, so their order
 * is part of the output.
 */
#include "CharacterGenerator.h"

#include "AccessoryArtist.h"
#include "Palette.h"

namespace {

// Entry by entry, the name table describes the style table. The loops below use literal counts, so
// a new style needs an entry in both tables and a higher count in the loop, and reordering changes
// what an existing file name shows.
const Hairstyle MainHairstyles[] = {Hairstyle::Long, Hairstyle::Bob, Hairstyle::Ponytail, Hairstyle::Curly};
const char* const MainHairstyleNames[] = {"long straight hair", "chin-length bob", "high side ponytail",
                                          "voluminous curls"};
// These names follow the order of the colours in Palette::HairColors, as the skin names follow
// Palette::SkinTones; a change of order there makes the captions wrong.
const char* const HairColorNames[] = {"chestnut", "raven black", "honey blonde"};
const char* const SkinNames[] = {"light", "medium", "deep"};
const Outfit MainDresses[] = {Outfit::Casual, Outfit::SchoolUniform, Outfit::SummerDress, Outfit::Hoodie};
const char* const MainDressNames[] = {
    "coral T-shirt with a star and a denim skirt", "school uniform: navy blazer, red bow, pleated skirt",
    "yellow flowered summer dress with a white belt", "lavender hoodie with jeans"};
// Event outfits are kept out of MainDresses, so MainCharacter cannot select them by index; the
// caller sets the outfit on a finished look.
const Outfit EventDresses[] = {Outfit::BallGown, Outfit::WinterCoat};
const char* const EventDressNames[] = {"sparkling blue off-shoulder ball gown",
                                       "red winter coat with a fur collar and cuffs"};
const Accessory MainAccessories[] = {Accessory::Glasses, Accessory::Necklace, Accessory::HairBow};
const char* const MainAccessoryNames[] = {"round red-brown glasses", "gold necklace with a pink gem",
                                          "red bow at the side of the head"};

// The index of a hairstyle here also picks the hair colour in Companion, which is why the names
// below mention both.
const Hairstyle CompanionHairstyles[] = {Hairstyle::Short, Hairstyle::Swept, Hairstyle::Spiky};
const char* const CompanionHairNames[] = {"short neat chestnut hair", "swept raven fringe",
                                          "spiky honey hair"};
const Outfit CompanionDresses[] = {Outfit::Vest, Outfit::Sweater};
const char* const CompanionDressNames[] = {"shirt, green vest and navy tie", "orange cable-knit sweater"};
const Accessory CompanionAccessories[] = {Accessory::Scarf, Accessory::Glasses};
const char* const CompanionAccessoryNames[] = {"striped red scarf", "round glasses"};
// One eye colour per variant, in the same order as the skin tones.
const Color CompanionEyes[] = {Color::FromHex(0x3f6fb0), Color::FromHex(0x4f8a3a), Color::FromHex(0x7a4a2a)};

constexpr int ShopPictureSize = 128;

std::string Index(int value) {
    return std::to_string(value);
}

} // namespace

CharacterGenerator::CharacterGenerator(OutputFolder& output) : _output(output) {}

// None of the steps uses the output of another; their order is the order in which the sections are
// begun.
void CharacterGenerator::Generate() {
    GenerateMainCharacter();
    GeneratePlainCharacters();
    GenerateCompanion();
    GeneratePortraits();
}

// Skin and hair colour are looked up with at(), while hairstyle and dress index plain arrays
// without a check and must be 0 to 3. For example (0, 2, 0, 2) is light skin, a chestnut ponytail
// and the yellow summer dress. The accessory is left as a new look has it.
CharacterLook CharacterGenerator::MainCharacter(int skin, int hairstyle, int hairColor, int dress) {
    CharacterLook look;
    look.figure = Figure::Woman();
    look.skin = Palette::SkinTones().at(static_cast<std::size_t>(skin));
    look.hairstyle = MainHairstyles[hairstyle];
    look.hairColor = Palette::HairColors().at(static_cast<std::size_t>(hairColor));
    look.outfit = MainDresses[dress];
    return look;
}

// The list is built on the first call and shared by every later one, so references into it stay
// valid for the rest of the run.
const std::vector<CharacterGenerator::PlainCharacter>& CharacterGenerator::PlainCharacters() {
    static const std::vector<PlainCharacter> characters = [] {
        CharacterLook mentor;
        mentor.figure = Figure::OlderMan();
        mentor.skin = Palette::SkinTones()[1];
        mentor.hairstyle = Hairstyle::Short;
        mentor.hairColor = Color::FromHex(0xa3a3ad);
        mentor.outfit = Outfit::Suit;
        mentor.accessory = Accessory::Glasses;
        mentor.beard = true;

        CharacterLook friendLook;
        friendLook.figure = Figure::Woman();
        // Set after the figure is assigned, because that assignment replaces the whole figure, eye
        // colour included.
        friendLook.figure.eyeColor = Color::FromHex(0xa0622d);
        friendLook.skin = Palette::SkinTones()[0];
        friendLook.hairstyle = Hairstyle::Bob;
        friendLook.hairColor = Color::FromHex(0xe487b3);
        friendLook.outfit = Outfit::Cardigan;
        friendLook.accessory = Accessory::Necklace;

        CharacterLook rival;
        rival.figure = Figure::Man();
        rival.figure.eyeColor = Color::FromHex(0xb8892b);
        rival.skin = Palette::SkinTones()[2];
        rival.hairstyle = Hairstyle::Spiky;
        rival.hairColor = Color::FromHex(0x2b3150);
        rival.outfit = Outfit::LeatherJacket;
        // The name is used as folder name, portrait file name and part of the captions. The order
        // matters too: GeneratePortraits pairs the entries with its backdrops by position.
        return std::vector<PlainCharacter>{
            {"mentor", "grey-haired older man with a beard and glasses, grey suit and burgundy tie", mentor},
            {"friend", "young woman with a pink bob, pink cardigan over a white blouse, green plaid skirt",
             friendLook},
            {"rival", "young man with spiky dark blue hair, black leather jacket over a red T-shirt", rival},
        };
    }();
    return characters;
}

// The variant picks skin and eyes together, and hair picks style and colour together, so three
// variants and three hair indices cover everything. For example (1, 1, 1) is medium skin with the
// second eye colour, the swept raven fringe and the orange sweater.
CharacterLook CharacterGenerator::Companion(int variant, int hair, int dress) {
    CharacterLook look;
    look.figure = Figure::Man();
    look.figure.eyeColor = CompanionEyes[variant];
    look.skin = Palette::SkinTones().at(static_cast<std::size_t>(variant));
    look.hairstyle = CompanionHairstyles[hair];
    look.hairColor = Palette::HairColors().at(static_cast<std::size_t>(hair));
    look.outfit = CompanionDresses[dress];
    return look;
}

namespace {

// Cuts a window out of a character and puts a backdrop behind it. The left and top are the
// window's corner on the character's canvas, and where the window has no character paint the
// backdrop shows.
Canvas Framed(const Canvas& character, Color backdrop, int left, int top, int width, int height) {
    Canvas picture(width, height);
    auto frameWidth = static_cast<float>(width);
    auto frameHeight = static_cast<float>(height);
    // The glow is centred slightly above the middle of the frame and darkens outwards, whatever
    // the frame size, since centre and radii are fractions of it.
    picture.FillAll(Paint::Radial({frameWidth * 0.5f, frameHeight * 0.4f},
                                  {frameWidth * 0.75f, frameHeight * 0.75f},
                                  {{0, backdrop.Lighter(0.35f)}, {1, backdrop.Shaded(0.2f)}}));
    picture.Draw(character, -left, -top);
    return picture;
}

} // namespace

// The window spans 100 to 500 across and 70 to 470 down, so on a canvas 600 wide it is centred and
// ends at the upper body. It is square, so resizing to a square does not distort it.
Canvas CharacterGenerator::Portrait(const Canvas& character, Color backdrop, int size) {
    return Framed(character, backdrop, 100, 70, 400, 400).Resized(size, size);
}

// The window and the card have the same proportions: 460 to 400 and 644 to 560 are both a factor
// of 1.15. Changing one size alone would stretch the figure.
Canvas CharacterGenerator::Card(const Canvas& character, Color backdrop) {
    return Framed(character, backdrop, 70, 40, 460, 644).Resized(400, 560);
}

Canvas CharacterGenerator::PreviewSheet() {
    const std::vector<CharacterLook> looks = [] {
        std::vector<CharacterLook> all;
        for (int index = 0; index < 4; ++index) {
            // Goes through all four hairstyles and dresses while skin and hair colour wrap at
            // three. Index 3, for example, gives light skin, raven curls and the hoodie with
            // jeans.
            CharacterLook look = MainCharacter(index % 3, index, (index + 1) % 3, index);
            // There are three accessories for four looks, so the last one goes without.
            if (index < 3) {
                look.accessory = MainAccessories[index];
            }
            all.push_back(look);
        }
        CharacterLook festive = MainCharacter(2, 0, 0, 0);
        festive.hairstyle = Hairstyle::Updo;
        festive.hairColor = Color::FromHex(0x9a4a2e);
        festive.outfit = Outfit::BallGown;
        festive.accessory = Accessory::Tiara;
        all.push_back(festive);
        for (const PlainCharacter& character : PlainCharacters()) {
            all.push_back(character.look);
        }
        // This is the ninth look: four main, one festive, three plain characters and the
        // companion. The sheet holds ten cells, and Draw would silently clip an eleventh look, as
        // it falls below the bottom edge.
        all.push_back(Companion(1, 1, 1));
        return all;
    }();
    const int width = Figure::CanvasWidth;
    Canvas sheet(width * 5, Figure::CanvasHeight * 2);
    sheet.FillAll(Paint::Vertical(0, Color::FromHex(0xc9d6e8), static_cast<float>(sheet.Height()),
                                  Color::FromHex(0x8fa3bf)));
    for (std::size_t index = 0; index < looks.size(); ++index) {
        // Steps through the expressions seven at a time and wraps around, so neighbouring figures
        // get different faces unless the list has exactly one or seven entries.
        const Expression& expression = Expression::All()[(index * 7) % Expression::All().size()];
        // The looks fill rows of five: index 7 goes to column 2 of the second row.
        sheet.Draw(looks[index].Compose(expression), static_cast<int>(index % 5) * width,
                   static_cast<int>(index / 5) * Figure::CanvasHeight);
    }
    return sheet;
}

void CharacterGenerator::GenerateMainCharacter() {
    const std::string folder = "art/characters/main/";
    _output.BeginSection(
        "Main character",
        "Layers of the reader's character, all 600×1000 and aligned: stack them as hair back, "
        "skin, dress (or event dress), hair front (or event hair), face, accessory. Accessories "
        "suit these drawing orders: glasses, bow and tiara FrontLayer (21), necklace "
        "AboveClothes (17).");
    for (int skin = 0; skin < 3; ++skin) {
        CharacterLook look = MainCharacter(skin, 0, 0, 0);
        _output.WriteImage(folder + "skin_" + Index(skin) + ".png", look.SkinLayer(),
                           std::string(SkinNames[skin]) +
                               " skin: head, neck, arms and body in plain underwear");
    }
    // One set of faces is written for all three skins, drawn from the look with skin 0, whereas
    // the companion gets a set per variant.
    WriteFaces(folder, "face_", MainCharacter(0, 0, 0, 0), "the main character");
    for (int style = 0; style < 4; ++style) {
        for (int color = 0; color < 3; ++color) {
            CharacterLook look = MainCharacter(0, style, color, 0);
            // Style comes first, then colour: hair_2_1 is the raven black ponytail. Four styles in
            // three colours make twelve fronts and twelve backs.
            std::string name = Index(style) + "_" + Index(color);
            std::string what = std::string(HairColorNames[color]) + " " + MainHairstyleNames[style];
            _output.WriteImage(folder + "hair_" + name + ".png", look.HairFrontLayer(),
                               "front of the " + what);
            // The back is a file of its own because skin and dress are stacked between it and the
            // front; front and back of a pair must share their numbers.
            _output.WriteImage(folder + "hair_back_" + name + ".png", look.HairBackLayer(),
                               "back of the " + what);
        }
    }
    // The updo and its auburn colour are in none of the main tables, so they are set over a base
    // look. PreviewSheet repeats the same two values, and a change here has to be made there as
    // well.
    CharacterLook festive = MainCharacter(0, 0, 0, 0);
    festive.hairstyle = Hairstyle::Updo;
    festive.hairColor = Color::FromHex(0x9a4a2e);
    _output.WriteImage(folder + "event_hair_0.png", festive.HairFrontLayer(),
                       "event hair front: auburn festive updo with flowers");
    _output.WriteImage(folder + "event_hair_back_0.png", festive.HairBackLayer(), "event hair back: the bun");
    for (int dress = 0; dress < 4; ++dress) {
        _output.WriteImage(folder + "dress_" + Index(dress) + ".png",
                           MainCharacter(0, 0, 0, dress).DressLayer(), MainDressNames[dress]);
    }
    for (int dress = 0; dress < 2; ++dress) {
        CharacterLook look = MainCharacter(0, 0, 0, 0);
        look.outfit = EventDresses[dress];
        _output.WriteImage(folder + "event_dress_" + Index(dress) + ".png", look.DressLayer(),
                           EventDressNames[dress]);
    }
    // Writes an accessory twice: as a layer aligned with the character and as a shop picture. Both
    // come from one rendered canvas, so they cannot differ.
    auto writeAccessory = [&](const std::string& name, Accessory accessory, const std::string& what) {
        CharacterLook look = MainCharacter(0, 0, 0, 0);
        look.accessory = accessory;
        Canvas layer = look.AccessoryLayer();
        _output.WriteImage(folder + name + ".png", layer, what);
        _output.WriteImage(folder + name + "_shop.png", AccessoryArtist::ShopPicture(layer, ShopPictureSize),
                           "shop picture of the " + what);
    };
    for (int accessory = 0; accessory < 3; ++accessory) {
        writeAccessory("accessory_" + Index(accessory), MainAccessories[accessory],
                       MainAccessoryNames[accessory]);
    }
    // The tiara goes through the same function, but with its own file prefix, so it does not take
    // a number in the series of main accessories.
    writeAccessory("event_accessory_0", Accessory::Tiara,
                   "event accessory: silver tiara with blue and pink gems");
}

void CharacterGenerator::GeneratePlainCharacters() {
    for (const PlainCharacter& character : PlainCharacters()) {
        const std::string folder = "art/characters/npc/" + character.name + "/";
        _output.BeginSection(
            "Non-player character: " + character.name,
            "A plain character is drawn without a skin layer: `body.png` is the whole figure "
            "(hair, skin and clothes, to be used as its dress) and a face per emotion goes on top.");
        _output.WriteImage(folder + "body.png", character.look.WithoutFace(), character.description);
        // The body was written without a face, so the faces are drawn from the same look to fit
        // its head, skin and eye colour.
        WriteFaces(folder, "face_", character.look, "the " + character.name);
    }
}

void CharacterGenerator::GenerateCompanion() {
    const std::string folder = "art/characters/cnpc/companion/";
    _output.BeginSection(
        "Customisable non-player character: companion",
        "Layers of a young man in three variants (skin and eye colour follow the variant index, so "
        "a Hero-referenced companion matches the main character's skin), stacked like the main "
        "character's. Faces are per variant.");
    for (int variant = 0; variant < 3; ++variant) {
        CharacterLook look = Companion(variant, 0, 0);
        _output.WriteImage(folder + "skin_" + Index(variant) + ".png", look.SkinLayer(),
                           std::string("variant ") + Index(variant) + ": " + SkinNames[variant] + " skin");
        // The variant number is part of the prefix, giving names such as face_2_ followed by the
        // expression. Without it the three sets would share their file names in this folder.
        WriteFaces(folder, "face_" + Index(variant) + "_", look, "companion variant " + Index(variant));
    }
    // A single number is enough in these file names, unlike for the main character, because each
    // hairstyle comes in one colour.
    for (int hair = 0; hair < 3; ++hair) {
        CharacterLook look = Companion(0, hair, 0);
        _output.WriteImage(folder + "hair_" + Index(hair) + ".png", look.HairFrontLayer(),
                           std::string("front of the ") + CompanionHairNames[hair]);
        _output.WriteImage(folder + "hair_back_" + Index(hair) + ".png", look.HairBackLayer(),
                           std::string("back of the ") + CompanionHairNames[hair]);
    }
    for (int dress = 0; dress < 2; ++dress) {
        _output.WriteImage(folder + "dress_" + Index(dress) + ".png", Companion(0, 0, dress).DressLayer(),
                           CompanionDressNames[dress]);
    }
    for (int accessory = 0; accessory < 2; ++accessory) {
        CharacterLook look = Companion(0, 0, 0);
        // The accessory is set on the base look, as Companion takes no index for it.
        look.accessory = CompanionAccessories[accessory];
        Canvas layer = look.AccessoryLayer();
        _output.WriteImage(folder + "accessory_" + Index(accessory) + ".png", layer,
                           CompanionAccessoryNames[accessory]);
        _output.WriteImage(folder + "accessory_" + Index(accessory) + "_shop.png",
                           AccessoryArtist::ShopPicture(layer, ShopPictureSize),
                           std::string("shop picture of the ") + CompanionAccessoryNames[accessory]);
    }
}

void CharacterGenerator::GeneratePortraits() {
    _output.BeginSection("Portraits",
                         "Head-and-shoulders pictures, 320×320, for character cards and relation icons.");
    // Relies on the position in Expression::All: the second entry has to be the smiling one, and
    // reordering the list would change the face in every portrait.
    const Expression& smile = Expression::All()[1];
    _output.WriteImage("art/portraits/main.png",
                       Portrait(MainCharacter(0, 2, 0, 2).Compose(smile), Color::FromHex(0xf5c6a0), 320),
                       "the main character in her default look, smiling", true);
    // One colour per plain character, paired by position. The loop runs over the length of
    // PlainCharacters, so another character there needs another colour here or the index leaves
    // the array.
    const Color backdrops[] = {Color::FromHex(0xa9b8d6), Color::FromHex(0xf3c1d4), Color::FromHex(0xd98a7a)};
    for (std::size_t index = 0; index < PlainCharacters().size(); ++index) {
        const PlainCharacter& character = PlainCharacters()[index];
        _output.WriteImage("art/portraits/" + character.name + ".png",
                           Portrait(character.look.Compose(smile), backdrops[index], 320),
                           "the " + character.name, true);
    }
    _output.WriteImage("art/portraits/companion.png",
                       Portrait(Companion(0, 0, 0).Compose(smile), Color::FromHex(0x9fd1b8), 320),
                       "the companion, variant 0", true);
}

// Writes one file for each expression and names it after the expression, so a new entry in
// Expression::All reaches every character without a change here. The prefix is what keeps several
// sets in one folder apart.
void CharacterGenerator::WriteFaces(const std::string& folder, const std::string& prefix,
                                    const CharacterLook& look, const std::string& whose) {
    for (const Expression& expression : Expression::All()) {
        _output.WriteImage(folder + prefix + expression.name + ".png", look.FaceLayer(expression),
                           expression.name + " face of " + whose);
    }
}
