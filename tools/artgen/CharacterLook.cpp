/*
 * Draws a character as six layers, each on a blank canvas of the same Figure size, so they stack
 * at offset 0, 0 with no alignment. Each layer method starts from Empty and hands the drawing to
 * one artist; Compose and WithoutFace paint the results over the back hair. No picture is kept, so
 * each call draws its layers again.
 */
#include "CharacterLook.h"

#include "AccessoryArtist.h"
#include "BodyArtist.h"
#include "FaceArtist.h"
#include "HairArtist.h"
#include "OutfitArtist.h"

namespace {

Canvas Empty() {
    return Canvas(Figure::CanvasWidth, Figure::CanvasHeight);
}

} // namespace

Canvas CharacterLook::HairBackLayer() const {
    Canvas layer = Empty();
    HairArtist(figure, hairstyle, hairColor).DrawBack(layer);
    return layer;
}

Canvas CharacterLook::SkinLayer() const {
    Canvas layer = Empty();
    BodyArtist::Draw(layer, figure, skin);
    return layer;
}

Canvas CharacterLook::DressLayer() const {
    Canvas layer = Empty();
    OutfitArtist(layer, figure).Draw(outfit);
    return layer;
}

Canvas CharacterLook::HairFrontLayer() const {
    Canvas layer = Empty();
    HairArtist hair(figure, hairstyle, hairColor);
    // The beard goes down first, so front hair that falls across it stays on top.
    if (beard) {
        hair.DrawBeard(layer);
    }
    hair.DrawFront(layer);
    return layer;
}

Canvas CharacterLook::FaceLayer(const Expression& expression) const {
    Canvas layer = Empty();
    FaceArtist(layer, figure, expression).Draw();
    return layer;
}

Canvas CharacterLook::AccessoryLayer() const {
    Canvas layer = Empty();
    if (accessory) {
        AccessoryArtist::Draw(layer, figure, *accessory);
    }
    return layer;
}

// Keep this order in step with Compose, which differs only by the face.
Canvas CharacterLook::WithoutFace() const {
    Canvas picture = HairBackLayer();
    picture.Draw(SkinLayer(), 0, 0);
    picture.Draw(DressLayer(), 0, 0);
    picture.Draw(HairFrontLayer(), 0, 0);
    picture.Draw(AccessoryLayer(), 0, 0);
    return picture;
}

Canvas CharacterLook::Compose(const Expression& expression) const {
    Canvas picture = HairBackLayer();
    picture.Draw(SkinLayer(), 0, 0);
    picture.Draw(DressLayer(), 0, 0);
    picture.Draw(HairFrontLayer(), 0, 0);
    picture.Draw(FaceLayer(expression), 0, 0);
    picture.Draw(AccessoryLayer(), 0, 0);
    return picture;
}
