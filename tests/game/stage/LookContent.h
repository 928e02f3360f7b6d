#pragma once

#include "game/model/AccessoryEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/SkinEntry.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace varmo::test {

// Look entries whose pictures are keys derived from the given one: a skin with the faces Normal, Smile and
// Sad ("<key>Face<emotion number>"), a hair in two colours ("<key>_<colour>", "<key>Back_<colour>").
SkinEntry Skin(int index, const std::string& key);
HairstyleEntry Hair(int index, const std::string& key);
DressEntry Dress(int index, const std::string& key);
AccessoryEntry Accessory(int index, const std::string& key, const std::string& type, SortingOrderEnum order);

// Fills the hub with a book's look lists, each picture its own. A look entry's index is its look item index:
// its shop position, or the complement of its chapter position.
//   skins: Skin0, Skin1
//   hair: shop ShopHair0..2, chapter ChapterHair0..2
//   dress: shop ShopDress0..2, chapter ChapterDress0
//   accessory: shop ShopGlasses (eyes), chapter ChapterNecklace (neck), ChapterBow (head)
void FillLookContent();

// The open chapter's picture of a key (the test fails loudly for one it never added).
std::shared_ptr<engine::Sprite> Picture(const std::string& key);

} // namespace varmo::test
