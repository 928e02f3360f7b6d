/*
 * Builds small look entries for the stage tests and registers a picture for each sprite name they
 * use. The builders derive names from one key, so a test can work out the expected picture from an
 * entry's key, face number and colour. FillLookContent assigns the lists of the static chapter
 * content first and then walks them to add the pictures, after which Picture finds them by name.
 */
#include "game/stage/LookContent.h"

#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

namespace varmo::test {
namespace {

// Every picture the entries name, each its own.
void AddPicturesOf(const NodeParser::ChapterContent& content) {
    for (const SkinEntry& skin : content.skinData) {
        AddPicture(skin.sprite);
        for (const Emotion& face : skin.emotions) {
            AddPicture(face.sprite);
        }
    }
    // Shop and chapter lists have the same type, so one loop visits both through pointers without
    // copying them.
    for (const auto* hairs : {&content.hairDataShop, &content.hairData}) {
        for (const HairstyleEntry& hair : *hairs) {
            for (const HairColorVariant& color : hair.hairColors) {
                AddPicture(color.sprite);
                AddPicture(color.backSprite);
            }
        }
    }
    for (const auto* dresses : {&content.dressDataShop, &content.dressData}) {
        for (const DressEntry& dress : *dresses) {
            AddPicture(dress.sprite);
        }
    }
    for (const auto* accessories : {&content.accessoryDataShop, &content.accessoryData}) {
        for (const AccessoryEntry& accessory : *accessories) {
            AddPicture(accessory.sprite);
        }
    }
}

} // namespace

SkinEntry Skin(int index, const std::string& key) {
    SkinEntry skin;
    skin.name = key;
    skin.index = index;
    skin.sprite = key;
    // The enum number ends the name: Smile is 1, so the key Skin0 gives Skin0Face1. Other emotions
    // have no face, which tests of a missing face rely on.
    for (EmotionEnum emotion : {EmotionEnum::Normal, EmotionEnum::Smile, EmotionEnum::Sad}) {
        skin.emotions.push_back({emotion, key + "Face" + std::to_string(static_cast<int>(emotion))});
    }
    return skin;
}

HairstyleEntry Hair(int index, const std::string& key) {
    HairstyleEntry hair;
    hair.name = key;
    hair.index = index;
    // A colour's index equals its place in the list, so colour 1 of ShopHair1 is ShopHair1_1 in
    // front and ShopHair1Back_1 behind.
    for (int color = 0; color < 2; ++color) {
        HairColorVariant variant;
        variant.index = color;
        variant.sprite = key + "_" + std::to_string(color);
        variant.backSprite = key + "Back_" + std::to_string(color);
        hair.hairColors.push_back(variant);
    }
    return hair;
}

DressEntry Dress(int index, const std::string& key) {
    DressEntry dress;
    dress.name = key;
    dress.index = index;
    dress.sprite = key;
    return dress;
}

AccessoryEntry Accessory(int index, const std::string& key, const std::string& type, SortingOrderEnum order) {
    AccessoryEntry accessory;
    accessory.name = key;
    accessory.index = index;
    accessory.sprite = key;
    accessory.type = type;
    accessory.sortingOrder = order;
    return accessory;
}

void FillLookContent() {
    NodeParser::ChapterContent& content = NodeParser::content;
    content.skinData = {Skin(0, "Skin0"), Skin(1, "Skin1")};
    content.hairDataShop = {Hair(0, "ShopHair0"), Hair(1, "ShopHair1"), Hair(2, "ShopHair2")};
    // The complement turns chapter positions 0, 1 and 2 into -1, -2 and -3, so they can't collide
    // with shop positions, which start at 0.
    content.hairData = {Hair(~0, "ChapterHair0"), Hair(~1, "ChapterHair1"), Hair(~2, "ChapterHair2")};
    content.dressDataShop = {Dress(0, "ShopDress0"), Dress(1, "ShopDress1"), Dress(2, "ShopDress2")};
    content.dressData = {Dress(~0, "ChapterDress0")};
    content.accessoryDataShop = {Accessory(0, "ShopGlasses", "eyes", SortingOrderEnum::FrontLayer)};
    content.accessoryData = {Accessory(~0, "ChapterNecklace", "neck", SortingOrderEnum::AboveClothes),
                             Accessory(~1, "ChapterBow", "head", SortingOrderEnum::FrontLayer)};
    // Comes last because it reads the names out of the lists filled above.
    AddPicturesOf(content);
}

std::shared_ptr<engine::Sprite> Picture(const std::string& key) {
    // A key that is not there makes at() throw, instead of handing back a null that could pass for
    // a hidden layer.
    return NodeParser::content.sprites.at(key);
}

} // namespace varmo::test
