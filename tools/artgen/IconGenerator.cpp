/*
 * Paints the interface icons, a stretchable white panel, the inventory item pictures and the
 * knowledge pictures, and hands them to the output folder. Tables of icon, file name and
 * description drive three loops, in which IconPainter renders an entry at the size its place needs
 * and the result goes straight to WriteImage. Each BeginSection call comes before the images it
 * describes, so the order of statements is also the order of the sections. The texts state sizes
 * and borders that the code sets separately, so both must change together.
 */
#include "IconGenerator.h"

#include "IconPainter.h"

#include <string>

// Keeps a reference, not a copy: the output folder must outlive the generator.
IconGenerator::IconGenerator(OutputFolder& output) : _output(output) {}

void IconGenerator::Generate() {
    // The name becomes part of the file path, so it must be unique within its table; the second
    // text is the description passed along with the image.
    struct Entry {
        Icon icon;
        const char* name;
        const char* shows;
    };
    const Entry interfaceIcons[] = {
        {Icon::Crystal, "crystal", "blue crystal, the paid currency"},
        {Icon::Lamp, "lamp", "golden oil lamp with a flame, the second currency"},
        {Icon::AdBadge, "ad_badge", "orange badge with a play sign: watch an advertisement"},
        {Icon::Lock, "lock", "golden padlock: locked"},
        {Icon::BackArrow, "back_arrow", "arrow pointing left: back"},
        {Icon::ForwardArrow, "forward_arrow", "arrow pointing right: forward"},
        {Icon::Close, "close", "cross: close"},
        {Icon::Star, "star", "yellow star: favourite, rating"},
        {Icon::Heart, "heart", "red heart: love, romance relation"},
        {Icon::Friendship, "friendship", "two friends side by side: friendship relation"},
        {Icon::Settings, "settings", "grey gear: settings"},
        {Icon::Profile, "profile", "person: profile"},
        {Icon::Home, "home", "house with a red roof: home screen"},
        {Icon::Book, "book", "blue book: stories"},
        {Icon::Achievement, "achievement", "golden cup with a star: achievements"},
        {Icon::Hanger, "hanger", "pink dress on a coat hanger: change the heroine's looks"},
        {Icon::EmojiSad, "emoji_sad", "sad face with a tear: a sad reaction"},
        {Icon::EmojiAngry, "emoji_angry", "orange face with frowning brows: an angry reaction"},
        {Icon::EmojiDoubt, "emoji_doubt", "face with a raised brow and a crooked mouth: a doubtful reaction"},
        {Icon::EmojiHappy, "emoji_happy", "smiling face: a happy reaction"},
        {Icon::EmojiLove, "emoji_love", "smiling face with heart eyes: a loving reaction"},
        {Icon::EmojiGratitude, "emoji_gratitude",
         "face smiling with closed eyes and warm cheeks: a grateful reaction"},
    };
    _output.BeginSection("Interface icons", "128×128, transparent.");
    for (const Entry& entry : interfaceIcons) {
        // The prefix is made a std::string first because two plain character pointers cannot be
        // added.
        _output.WriteImage(std::string("art/icons/") + entry.name + ".png",
                           IconPainter::Paint(entry.icon, 128), entry.shows);
    }
    _output.BeginSection("Interface shapes",
                         "White, to be tinted; drawn 9-sliced with the border named in the file's line.");
    // White keeps a tint's colour unchanged when the two are multiplied. The corner radius of 44
    // fits inside the named border of 48, so the curves stay in the unstretched corners and 128 -
    // 2 * 48 = 32 pixels remain in the middle to stretch.
    Canvas panel(128, 128);
    panel.Fill(Path::RoundedRectangle({0, 0}, {128, 128}, 44), Paint::Solid(Color::FromHex(0xffffff)));
    _output.WriteImage("art/ui/rounded_panel.png", panel,
                       "rounded rectangle, corner radius 44, border 48 on every side");
    const Entry items[] = {
        {Icon::Key, "key", "old golden key"},
        {Icon::Letter, "letter", "envelope closed with a red seal"},
        {Icon::Potion, "potion", "flask of violet potion with a cork"},
        {Icon::Amulet, "amulet", "golden amulet with a green gem on a chain"},
    };
    _output.BeginSection("Inventory items",
                         "256×256, transparent: the item's picture on cards and in the detail panel.");
    for (const Entry& entry : items) {
        _output.WriteImage(std::string("art/items/") + entry.name + ".png",
                           IconPainter::Paint(entry.icon, 256), entry.shows);
    }
    const Entry knowledge[] = {
        {Icon::Map, "map", "folded map with a path and a red cross"},
        {Icon::Scroll, "scroll", "parchment scroll with lines of writing"},
        {Icon::RuneStone, "rune_stone", "grey stone with a glowing blue rune"},
        {Icon::Herb, "herb", "sprig of a green herb"},
    };
    _output.BeginSection(
        "Knowledge entries",
        "Transparent. `NAME_icon.png` (128×128) is the small icon, `NAME.png` (384×384) the big picture.");
    for (const Entry& entry : knowledge) {
        // The small icon is painted anew at 128 pixels rather than shrunk from the 384 pixel
        // picture, so its rims are computed for its own size. The _icon suffix keeps the two paths
        // apart.
        _output.WriteImage(std::string("art/knowledge/") + entry.name + "_icon.png",
                           IconPainter::Paint(entry.icon, 128), std::string("icon of the ") + entry.shows);
        _output.WriteImage(std::string("art/knowledge/") + entry.name + ".png",
                           IconPainter::Paint(entry.icon, 384), entry.shows);
    }
}
