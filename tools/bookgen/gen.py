#!/usr/bin/env python3
"""Writes the demo books' content (data sets, translations, dialog graphs) and registers it in the catalogue.

Run: python3 tools/bookgen/gen.py [CONTENT_FOLDER]  (default: the repository's content/)
"""
import ids
import json
import os
import sys

from graph import T, Chapter
from kinds import ENUMS

EMOTIONS = ENUMS["EmotionEnum"]
CONTENT = None
SPRITES = {}  # key -> path relative to content/
AUDIO = {}
FILES = {}  # catalogue key -> (type, [paths]) written by this run


def sprite(key, path):
    assert os.path.isfile(os.path.join(CONTENT, path)), path
    assert SPRITES.get(key, path) == path
    SPRITES[key] = path
    return key


def audio(key, path):
    assert os.path.isfile(os.path.join(CONTENT, path)), path
    AUDIO[key] = path
    return key


# ---------------------------------------------------------------------------------------------------------
# Shared art keys
# ---------------------------------------------------------------------------------------------------------
def art_keys():
    a = "art/"
    keys = {}
    keys["main_skin"] = [sprite(f"MainSkin{s}", f"{a}characters/main/skin_{s}.png") for s in range(3)]
    keys["main_face"] = {e: sprite(f"MainFace{e}", f"{a}characters/main/face_{e}.png") for e in EMOTIONS}
    keys["main_hair"] = [[(sprite(f"MainHair{h}_{c}", f"{a}characters/main/hair_{h}_{c}.png"),
                           sprite(f"MainHairBack{h}_{c}", f"{a}characters/main/hair_back_{h}_{c}.png"))
                          for c in range(3)] for h in range(4)]
    keys["main_event_hair"] = (sprite("MainEventHair0", f"{a}characters/main/event_hair_0.png"),
                               sprite("MainEventHairBack0", f"{a}characters/main/event_hair_back_0.png"))
    keys["main_dress"] = [sprite(f"MainDress{d}", f"{a}characters/main/dress_{d}.png") for d in range(4)]
    keys["main_event_dress"] = [sprite(f"MainEventDress{d}", f"{a}characters/main/event_dress_{d}.png")
                                for d in range(2)]
    keys["main_accessory"] = [(sprite(f"MainAccessory{i}", f"{a}characters/main/accessory_{i}.png"),
                               sprite(f"MainAccessory{i}Shop", f"{a}characters/main/accessory_{i}_shop.png"))
                              for i in range(3)]
    keys["main_event_accessory"] = (
        sprite("MainEventAccessory0", f"{a}characters/main/event_accessory_0.png"),
        sprite("MainEventAccessory0Shop", f"{a}characters/main/event_accessory_0_shop.png"))
    for who in ("mentor", "friend", "rival"):
        cap = who.capitalize()
        keys[f"{who}_body"] = sprite(f"{cap}Body", f"{a}characters/npc/{who}/body.png")
        keys[f"{who}_face"] = {e: sprite(f"{cap}Face{e}", f"{a}characters/npc/{who}/face_{e}.png")
                               for e in EMOTIONS}
    c = f"{a}characters/cnpc/companion/"
    keys["companion_skin"] = [sprite(f"CompanionSkin{v}", f"{c}skin_{v}.png") for v in range(3)]
    keys["companion_face"] = [{e: sprite(f"CompanionFace{v}{e}", f"{c}face_{v}_{e}.png") for e in EMOTIONS}
                              for v in range(3)]
    keys["companion_hair"] = [(sprite(f"CompanionHair{h}", f"{c}hair_{h}.png"),
                               sprite(f"CompanionHairBack{h}", f"{c}hair_back_{h}.png")) for h in range(3)]
    keys["companion_dress"] = [sprite(f"CompanionDress{d}", f"{c}dress_{d}.png") for d in range(2)]
    keys["companion_accessory"] = [(sprite(f"CompanionAccessory{i}", f"{c}accessory_{i}.png"),
                                    sprite(f"CompanionAccessory{i}Shop", f"{c}accessory_{i}_shop.png"))
                                   for i in range(2)]
    scenes = {"city_street": "CityStreet", "forest": "Forest", "room": "Room", "school_hall": "SchoolHall",
              "sea_shore": "SeaShore", "night_sky": "NightSky"}
    for stem, cap in scenes.items():
        for width in ("wide", "quadro", "short"):
            keys[f"bg_{stem}_{width}"] = sprite(f"Bg{cap}{width.capitalize()}", f"{a}backgrounds/{stem}_{width}.png")
        keys[f"chapter_{stem}"] = sprite(f"Chapter{cap}", f"{a}chapters/{stem}.png")
    keys["bg_effect_black"] = sprite("BgEffectBlack", f"{a}backgrounds/effect_black.png")
    keys["bg_effect_white"] = sprite("BgEffectWhite", f"{a}backgrounds/effect_white.png")
    for stem, cap in (("amber_gate", "AmberGate"), ("grey_tide", "GreyTide"), ("silver_owl", "SilverOwl"),
                      ("quiet_heir", "QuietHeir"), ("almanac", "Almanac")):
        keys[f"cover_{stem}"] = sprite(f"Cover{cap}", f"{a}covers/{stem}.png")
        keys[f"cover_{stem}_1"] = sprite(f"Cover{cap}Season1", f"{a}covers/{stem}_season_1.png")
    for who in ("main", "mentor", "friend", "rival", "companion"):
        keys[f"portrait_{who}"] = sprite(f"Portrait{who.capitalize()}", f"{a}portraits/{who}.png")
    for icon in ("star", "heart", "friendship", "book", "achievement", "hanger", "profile", "crystal", "lamp",
                 "lock", "close", "back_arrow", "ad_badge", "emoji_sad", "emoji_angry", "emoji_doubt", "emoji_happy", "emoji_love",
                 "emoji_gratitude"):
        cap = "".join(part.capitalize() for part in icon.split("_"))
        keys[f"icon_{icon}"] = sprite(f"Icon{cap}", f"{a}icons/{icon}.png")
    for item in ("key", "letter", "potion", "amulet"):
        keys[f"item_{item}"] = sprite(f"Item{item.capitalize()}", f"{a}items/{item}.png")
    for stem, cap in (("map", "Map"), ("scroll", "Scroll"), ("rune_stone", "RuneStone"), ("herb", "Herb")):
        keys[f"knowledge_{stem}"] = sprite(f"Knowledge{cap}", f"{a}knowledge/{stem}.png")
        keys[f"knowledge_{stem}_icon"] = sprite(f"Knowledge{cap}Icon", f"{a}knowledge/{stem}_icon.png")
    for stem, cap, npc in (("balcony_evening", "BalconyEvening", False), ("forest_meeting", "ForestMeeting", True),
                           ("candle_letter", "CandleLetter", False)):
        keys[f"art_{stem}_base"] = sprite(f"Art{cap}Base", f"{a}arts/{stem}_base.png")
        keys[f"art_{stem}_player"] = [sprite(f"Art{cap}Player{s}", f"{a}arts/{stem}_player_{s}.png")
                                      for s in range(3)]
        if npc:
            keys[f"art_{stem}_npc"] = [sprite(f"Art{cap}Npc{v}", f"{a}arts/{stem}_npc_{v}.png") for v in range(3)]
            keys[f"art_{stem}_npc_hair"] = [sprite(f"Art{cap}NpcHair{h}", f"{a}arts/{stem}_npc_hair_{h}.png")
                                            for h in range(3)]
    keys["melody"] = [audio("MelodyCalm", "audio/melody_0.wav"), audio("MelodyMystery", "audio/melody_1.wav")]
    keys["ambience"] = [audio("AmbienceSea", "audio/ambience_0.wav"), audio("AmbienceForest", "audio/ambience_1.wav")]
    keys["effect"] = [audio("EffectTap", "audio/effect_tap.wav"), audio("EffectCoin", "audio/effect_coin.wav"),
                      audio("EffectWhoosh", "audio/effect_whoosh.wav"), audio("EffectDoor", "audio/effect_door.wav")]
    return keys


K = None


class Sound:
    def __init__(self, id_, name):
        self.id, self.name = id_, name


# Sound ids: melodies are the book's melody set, ambiences and effects the shared "AudioData".
MELODY_CALM, MELODY_MYSTERY = Sound(0, "calm"), Sound(1, "mystery")
AMBIENCE_SEA, AMBIENCE_FOREST = Sound(0, "sea"), Sound(1, "forest")
EFFECT_TAP, EFFECT_COIN, EFFECT_WHOOSH, EFFECT_DOOR = Sound(0, "tap"), Sound(1, "coin"), Sound(2, "whoosh"), \
    Sound(3, "door")

HAIR_COLOURS = [("chestnut", [0.45, 0.27, 0.15, 1.0]), ("raven", [0.1, 0.1, 0.12, 1.0]),
                ("honey", [0.85, 0.65, 0.35, 1.0])]


# ---------------------------------------------------------------------------------------------------------
# Records
# ---------------------------------------------------------------------------------------------------------
def emotions(faces):
    return [{"type": e, "sprite": faces[e]} for e in EMOTIONS]


def cosmetic(name, index, section=0, rarity="Easy", currency="Free"):
    return {"name": name, "index": index, "section": section, "rarity": rarity, "currency": currency}


def hair_colour(name, index, front, back, colour):
    return {"name": name, "index": index, "sprite": front, "backSprite": back, "color": colour}


def main_hair(style, name, index, section=0, rarity="Easy", currency="Free"):
    entry = cosmetic(name, index, section, rarity, currency)
    entry["hairColors"] = [hair_colour(cname, c, *K["main_hair"][style][c], colour)
                           for c, (cname, colour) in enumerate(HAIR_COLOURS)]
    return entry


def dress(name, index, sprite_key, section=0, rarity="Easy", currency="Free"):
    entry = cosmetic(name, index, section, rarity, currency)
    entry["sprite"] = sprite_key
    return entry


def accessory(name, index, sprites, order, type_, section=0, rarity="Easy", currency="Free"):
    entry = cosmetic(name, index, section, rarity, currency)
    entry.update({"sprite": sprites[0], "shopSprite": sprites[1], "sortingOrder": order, "type": type_})
    return entry


NO_ACCESSORY = ("", "")


class Entry:
    """A content entry with a content id (its position in the chapter-ordered concatenation) and a chapter."""

    def __init__(self, id_, name, chapter, **data):
        self.id, self.name, self.chapter = id_, name, chapter
        self.__dict__.update(data)


class Npc:
    def __init__(self, id_, chapter, customized, name, record, dresses, hairs, accessories):
        self.id, self.chapter, self.customized, self.name = id_, chapter, customized, name
        self.record = record
        self.dresses, self.hairs, self.accessories = dresses, hairs, accessories


class Book:
    def __init__(self, id_, name, chapters):
        # id names the book's folder; name is the catalogue `name`, the prefix of its content and record keys,
        # which must be what the daily quiz calls the book at its catalogue position.
        self.id, self.name = id_, name
        self.chapter_count = chapters
        self.backgrounds, self.arts, self.triggers = [], [], []
        self.items, self.knowledges = [], []
        self.npcs, self.cnpcs = [], []
        self.stats = []
        self.chapter_dresses, self.chapter_hairs, self.chapter_accessories = [], [], []
        self.event_dresses, self.event_hairs, self.event_accessories = [], [], []
        self.data_translate = [dict() for _ in range(chapters)]
        self.answer_list_length = 10
        self.chapters = []

    # -- checks used by the graph builder ---------------------------------------------------------------
    def check(self, entry, chapter):
        assert entry.chapter <= chapter, f"{entry.name} is not loaded in chapter {chapter}"

    def check_npc(self, who, dress_id, hair_id, accessory_id, chapter):
        self.check(who, chapter)
        dresses, hairs, accessories = self.npc_parts(who, chapter)
        assert dress_id < dresses and hair_id < hairs and accessory_id < accessories, (who.name.ru, chapter)

    def npc_parts(self, who, chapter):
        """Look-list lengths of an NPC after the loader's merge of the additions loaded up to this chapter."""
        dresses, hairs, accessories = who.dresses, who.hairs, who.accessories
        for other in (self.cnpcs if who.customized else self.npcs):
            if other.chapter <= chapter and other.record["referenceType"] == "Self" \
                    and other.record["referenceId"] == who.id and other is not who:
                dresses += other.dresses
                accessories += other.accessories
        return dresses, hairs, accessories

    # -- registration -----------------------------------------------------------------------------------
    def translate(self, chapter, *texts):
        for text in texts:
            table = self.data_translate[chapter]
            known = table.get(text.ru)
            assert known is None or (known.en, known.es) == (text.en, text.es)
            table[text.ru] = text
        return texts[0] if texts else None

    def background(self, chapter, name, key, bg_type):
        entry = Entry(len(self.backgrounds), name, chapter, sprite=key, bgType=bg_type)
        self.backgrounds.append(entry)
        return entry

    def art(self, chapter, name, details):
        entry = Entry(len(self.arts), name, chapter, details=details)
        self.arts.append(entry)
        return entry

    def trigger(self, chapter, name):
        entry = Entry(len(self.triggers), name, chapter)
        self.triggers.append(entry)
        return entry

    def stat(self, name, visual, description, icon, chapter_visible=0):
        self.stats.append({"name": name, "visual": visual, "description": description, "icon": icon,
                           "chapterVisible": chapter_visible})
        return len(self.stats) - 1

    def item(self, chapter, name, sprite_key, visual, sub, description, button, price=0, stat_id=0, stat_value=0,
             extra=()):
        entry = Entry(len(self.items), name, chapter, sprite=sprite_key, visual=visual, sub=sub,
                      description=description, button=button, price=price, stat_id=stat_id,
                      stat_value=stat_value, extra=list(extra))
        self.items.append(entry)
        self.translate(chapter, visual, sub, description, button)
        for header, text in extra:
            self.translate(chapter, header, text)
        return entry

    def knowledge(self, chapter, name, big, icon, visual, little, long, ui, button, additional=()):
        entry = Entry(len(self.knowledges), name, chapter, big=big, icon=icon, visual=visual, little=little,
                      long=long, ui=ui, button=button, additional=list(additional))
        self.knowledges.append(entry)
        self.translate(chapter, visual, little, long, ui, button)
        for header, text in additional:
            self.translate(chapter, header, text)
        return entry

    def plain_npc(self, chapter, name, who, stat_type, info, description, shift=1.3, chapter_visible=None):
        index = len(self.npcs)
        variant = {"variantName": "everyday",
                   "skin": dict(cosmetic(f"{who}_skin", 0), sprite="", emotions=emotions(K[f"{who}_face"])),
                   "hairs": [dict(cosmetic(f"{who}_hair", 0), hairColors=[
                       hair_colour("drawn", 0, "", "", [1.0, 1.0, 1.0, 1.0])])]}
        record = {"name": name.ru, "index": index, "shift": shift, "variants": [variant],
                  "accessories": [accessory("none", 0, NO_ACCESSORY, "FrontLayer", "none")],
                  "dresses": [dress(f"{who}_everyday", 0, K[f"{who}_body"])], "customHairs": [],
                  "referenceType": "None", "referenceId": 0,
                  "npcStat": self.npc_stat(chapter, stat_type, who, info, description, chapter_visible)}
        npc = Npc(index, chapter, False, name, record, 1, 1, 1)
        self.npcs.append(npc)
        self.translate(chapter, name)
        return npc

    def npc_stat(self, chapter, stat_type, who, info, description, chapter_visible):
        if info is not None:
            self.translate(chapter, info, description)
        return {"statType": stat_type, "npcIcon": [K[f"portrait_{who}"]], "npcInfoSprite": [K[f"portrait_{who}"]],
                "chapterVisible": chapter if chapter_visible is None else chapter_visible,
                "npcInfo": info.ru if info else "", "npcDescription": description.ru if description else ""}

    def companion(self, chapter, name, stat_type, info, description, shift=1.3, chapter_visible=None):
        index = len(self.cnpcs)
        variants = []
        for v in range(3):
            variants.append({"variantName": ["light", "medium", "deep"][v],
                             "skin": dict(cosmetic(f"companion_skin_{v}", v), sprite=K["companion_skin"][v],
                                          emotions=emotions(K["companion_face"][v])),
                             "hairs": [self.companion_hair(v, 0)]})
        record = {"name": name.ru, "index": index, "shift": shift, "variants": variants,
                  "accessories": [accessory("none", 0, NO_ACCESSORY, "FrontLayer", "none"),
                                  accessory("striped_scarf", 1, K["companion_accessory"][0], "AboveClothes",
                                            "scarf", rarity="Unusual", currency="Crystal")],
                  "dresses": [dress("vest_and_tie", 0, K["companion_dress"][0])],
                  "customHairs": [self.companion_hair(h, h) for h in range(3)],
                  "referenceType": "None", "referenceId": 0,
                  "npcStat": self.npc_stat(chapter, stat_type, "companion", info, description, chapter_visible)}
        npc = Npc(index, chapter, True, name, record, 1, 1, 2)
        self.cnpcs.append(npc)
        self.translate(chapter, name)
        return npc

    def companion_hair(self, style, index):
        names = ["short_chestnut", "swept_raven", "spiky_honey"]
        entry = cosmetic(names[style], index)
        entry["hairColors"] = [hair_colour(names[style], 0, *K["companion_hair"][style], HAIR_COLOURS[style][1])]
        return entry

    def companion_addition(self, chapter, target, name):
        """An entry that the loader merges into `target`: a second dress and glasses."""
        index = len(self.cnpcs)
        # the merge appends these to the target's lists; their indexes are the positions they get there
        record = {"name": name, "index": index, "shift": target.record["shift"], "variants": [],
                  "accessories": [accessory("round_glasses", len(target.record["accessories"]),
                                            K["companion_accessory"][1], "FrontLayer", "glasses", rarity="Rare",
                                            currency="Crystal")],
                  "dresses": [dress("orange_sweater", len(target.record["dresses"]), K["companion_dress"][1])],
                  "customHairs": [],
                  "referenceType": "Self", "referenceId": target.id,
                  "npcStat": {"statType": "None", "npcIcon": [], "npcInfoSprite": [], "chapterVisible": chapter,
                              "npcInfo": "", "npcDescription": ""}}
        npc = Npc(index, chapter, True, T(name, name, name), record, 1, 0, 1)
        self.cnpcs.append(npc)
        return npc

    def chapter_look(self, chapter, kind, make):
        """Appends a chapter look item; `make(index)` builds it with its look item index."""
        lst = {"dress": self.chapter_dresses, "hair": self.chapter_hairs,
               "accessory": self.chapter_accessories}[kind]
        entry = make(~len(lst))
        lst.append((chapter, entry))
        return len(lst) - 1

    def event_set(self, chapter, kind, name, items):
        lst = {"dress": self.event_dresses, "hair": self.event_hairs,
               "accessory": self.event_accessories}[kind]
        member = {"dress": "dresses", "hair": "hairs", "accessory": "accessories"}[kind]
        lst.append((chapter, {"name": name, "index": len(lst), member: items}))
        return len(lst) - 1

    def new_chapter(self, number):
        chapter = Chapter(self, number)
        self.chapters.append(chapter)
        return chapter


# ---------------------------------------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------------------------------------
def write(rel, value, key=None, type_="data"):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")
    if key:
        assert key not in FILES, key
        FILES[key] = (type_, [rel])


def in_chapter(pairs, c):
    return [entry for chapter, entry in pairs if chapter == c]


def write_book(book, book_data, shop, default_data):
    base = f"books/{book.id}"
    B = book.name
    write(f"{base}/BookData.json", {"book": book_data}, f"{B}BookData")
    write(f"{base}/DefaultBookData.json", default_data, f"{B}DefaultBookData")
    write(f"{base}/MelodyData.json", {"melodySet": [
        {"name": "calm", "index": 0, "audioClip": K["melody"][0]},
        {"name": "mystery", "index": 1, "audioClip": K["melody"][1]}]}, f"{B}MelodyData")
    write(f"{base}/SkinData.json", {"skinsSet": [
        dict(cosmetic(n, s), sprite=K["main_skin"][s], emotions=emotions(K["main_face"]))
        for s, n in enumerate(["light", "medium", "deep"])]}, f"{B}SkinData")
    write(f"{base}/DressDataShop.json", {"dressesSet": shop["dresses"], "eDressesSet": []}, f"{B}DressDataShop")
    write(f"{base}/HairDataShop.json", {"hairsSet": shop["hairs"], "eHairsSet": []}, f"{B}HairDataShop")
    write(f"{base}/AccessoriesDataShop.json", {"accessoriesSet": shop["accessories"], "eAccessoriesSet": []},
          f"{B}AccessoriesDataShop")
    for c in range(book.chapter_count):
        ch = f"{base}/{c}"
        write(f"{ch}/BackgroundData.json", {
            "backgroundSet": [{"name": e.name, "index": e.id, "sprite": e.sprite, "bgType": e.bgType}
                              for e in book.backgrounds if e.chapter == c],
            "artSet": [{"name": e.name, "index": e.id, "artDetails": e.details} for e in book.arts if e.chapter == c]},
            f"{B}BackgroundData{c}")
        write(f"{ch}/ArtData.json", {"artData": []}, f"{B}ArtData{c}")
        write(f"{ch}/DressData.json", {"dressesSet": in_chapter(book.chapter_dresses, c),
                                       "eDressesSet": in_chapter(book.event_dresses, c)}, f"{B}DressData{c}")
        write(f"{ch}/HairData.json", {"hairsSet": in_chapter(book.chapter_hairs, c),
                                      "eHairsSet": in_chapter(book.event_hairs, c)}, f"{B}HairData{c}")
        write(f"{ch}/AccessoriesData.json", {"accessoriesSet": in_chapter(book.chapter_accessories, c),
                                             "eAccessoriesSet": in_chapter(book.event_accessories, c)},
              f"{B}AccessoriesData{c}")
        write(f"{ch}/NpcData.json", {"npcSet": [n.record for n in book.npcs if n.chapter == c],
                                     "cnpcSet": [n.record for n in book.cnpcs if n.chapter == c]}, f"{B}NpcData{c}")
        write(f"{ch}/NpcCustomizedData.json", {"npcCustomizatedData": []}, f"{B}NpcCustomizedData{c}")
        write(f"{ch}/Trigger.json", {"triggerSet": [{"name": e.name, "index": e.id}
                                                    for e in book.triggers if e.chapter == c]}, f"{B}Trigger{c}")
        write(f"{ch}/InventoryData.json", {
            "inventoryItems": [{"name": e.name, "id": e.id, "quantity": 1, "sprite": e.sprite,
                                "subHeader": e.sub.ru, "description": e.description.ru, "price": e.price,
                                "visualName": e.visual.ru,
                                "additionalEntries": [{"header": h.ru, "description": d.ru} for h, d in e.extra],
                                "buttonText": e.button.ru, "statId": e.stat_id, "statValue": e.stat_value}
                               for e in book.items if e.chapter == c],
            "knowledgeEntryItems": [{"name": e.name, "id": e.id, "bigSprite": e.big, "iconSprite": e.icon,
                                     "littleDescription": e.little.ru, "bigDescription": e.long.ru,
                                     "visualName": e.visual.ru,
                                     "additionalEntries": [{"header": h.ru, "description": d.ru}
                                                           for h, d in e.additional],
                                     "buttonText": e.button.ru, "UIDescription": e.ui.ru}
                                    for e in book.knowledges if e.chapter == c],
            "itemShowItems": [{"name": e.name, "id": e.id, "sprite": e.sprite, "visualName": e.visual.ru,
                               "buttonText": e.button.ru} for e in book.items if e.chapter == c]},
            f"{B}InventoryData{c}")
        write(f"{ch}/DataTranslate.json", [t.line() for t in book.data_translate[c].values()],
              f"{B}DataTranslate{c}", "text")
        chapter = book.chapters[c]
        chapter.validate()
        # a text looked up by its own text must not have two translations across the lists the loader joins
        joined = {}
        for j in range(c + 1):
            for t in book.data_translate[j].values():
                assert joined.setdefault(t.ru, t) is t or (joined[t.ru].en, joined[t.ru].es) == (t.en, t.es)
        for t in chapter.regular.values():
            assert t.ru not in joined or (joined[t.ru].en, joined[t.ru].es) == (t.en, t.es), t.ru
        write(f"{ch}/translate.json", chapter.translation(), f"{B}{c}translate", "text")
        for i, g in enumerate(chapter.graphs):
            write(f"{ch}/Rus{i}.json", g.json(), f"{B}{c}Rus{i}", "dialog")
    subchapters = "|".join(str(len(ch.graphs)) for ch in book.chapters)
    value = {d["key"]: d["value"] for d in default_data["data"]}["subchapters"]
    assert value == subchapters, (value, subchapters)


def default_book_data(book, subchapters, items="0|2|0|2|0"):
    zeros = lambda n: "|".join(["0"] * n)
    data = [("chapter", "0"), ("subchapters", subchapters), ("favorite", "0"), ("restarted", "0"),
            ("playerName", ""), ("items", items), ("npc", zeros(2)), ("npcHairs", "-1|-1"),
            ("dresses", zeros(5)), ("dressesShop", zeros(5)), ("hairs", zeros(5)), ("hairsShop", zeros(5)),
            ("accessories", zeros(5)), ("accessoriesShop", zeros(5)), ("eventDresses", zeros(5)),
            ("eventHairs", zeros(5)), ("eventAccessories", zeros(5)), ("eDPaid", zeros(5)), ("eHPaid", zeros(5)),
            ("eAPaid", zeros(5)), ("inventory", zeros(5)), ("inventoryPaid", zeros(5)), ("knowledge", zeros(5)),
            ("mcStats", zeros(5)), ("npcStats", zeros(5)), ("cnpcStats", zeros(5)), ("trigger", zeros(10)),
            ("rating", zeros(5)), ("rewardedChapter", "-1")]
    # every list is long enough for what the book's content indexes into it
    lengths = {"dresses": len(book.chapter_dresses), "hairs": len(book.chapter_hairs),
               "accessories": len(book.chapter_accessories), "eventDresses": len(book.event_dresses),
               "eventHairs": len(book.event_hairs), "eventAccessories": len(book.event_accessories),
               "eDPaid": len(book.event_dresses), "eHPaid": len(book.event_hairs),
               "eAPaid": len(book.event_accessories), "inventory": len(book.items),
               "inventoryPaid": len(book.items), "knowledge": len(book.knowledges), "mcStats": len(book.stats),
               "npcStats": len(book.npcs), "cnpcStats": len(book.cnpcs), "trigger": len(book.triggers),
               "npc": len(book.cnpcs), "npcHairs": len(book.cnpcs), "rating": book.chapter_count}
    for key, value in data:
        if key in lengths:
            assert len(value.split("|")) >= lengths[key], key
    return {"data": [{"key": k, "value": v} for k, v in data],
            "answers": [{"key": c, "value": zeros(book.answer_list_length)} for c in range(book.chapter_count)]}


def register_assets():
    for key, path in SPRITES.items():
        FILES[key] = ("sprite", [path])
    for key, path in AUDIO.items():
        FILES[key] = ("audio", [path])


def update_catalogue():
    path = os.path.join(CONTENT, "catalog.json")
    with open(path, encoding="utf-8") as f:
        catalogue = json.load(f)
    # A key this generator wrote before and writes no more (a renamed book) leaves the catalogue.
    bundles = {key: bundle for key, bundle in catalogue["bundles"].items() if key in FILES or key not in OWNED}
    for key, (type_, files) in FILES.items():
        old = bundles.get(key)
        assert old is None or old == {"type": type_, "files": files} or key in OWNED, f"key {key} is taken: {old}"
        bundles[key] = {"type": type_, "files": files}
    catalogue["bundles"] = dict(sorted(bundles.items()))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(catalogue, f, ensure_ascii=False, indent=2)
        f.write("\n")


OWNED = set()
BOOK_TEXTS = {}
# The refusals of the name entry; the game looks them up by the Russian text.
NAME_CHECK_TEXTS = [
    T("Имя не может состоять из одной буквы", "The name is too short", "El nombre es demasiado corto"),
    T("Использование запрещенных слов", "This name contains a forbidden word", "Este nombre contiene una palabra "
                                                                               "prohibida"),
    T("Используйте только символы из алфавита", "Use only letters of the alphabet", "Usa solo letras del alfabeto"),
]


# The look editor's interface: tab names, buttons, the shop and its pop-ups.
LOOK_EDITOR_TEXTS = [
    T("Кожа", "Skin", "Piel"),
    T("Тон кожи", "Skin tone", "Tono de piel"),
    T("Прическа", "Hair", "Peinado"),
    T("Одежда", "Outfit", "Ropa"),
    T("Аксессуары", "Extras", "Extras"),
    T("Образ", "Look", "Estilo"),
    T("Готово", "Done", "Listo"),
    T("Нажимай на стрелки, чтобы сменить цвет волос", "Tap the arrows to change the hair colour",
      "Toca las flechas para cambiar el color del pelo"),
    T("Сохранить образ?", "Keep this look?", "¿Guardar este look?"),
    T("Ты сможешь изменить его позже", "You can change it later", "Podrás cambiarlo más tarde"),
    T("Да", "Yes", "Sí"),
    T("Нет", "No", "No"),
    T("Твои покупки", "Your purchases", "Tus compras"),
    T("Купить", "Buy", "Comprar"),
    T("Куплено", "Bought", "Comprado"),
    T("Покупка…", "Buying…", "Comprando…"),
    T("Продолжить", "Continue", "Continuar"),
    T("Недостаточно кристаллов", "Not enough crystals", "No hay suficientes cristales"),
    T("Пополни баланс, чтобы купить эту вещь", "Top up your balance to buy this item",
      "Recarga tu saldo para comprar esta prenda"),
]


def book_text(text):
    """A text shown outside chapters (book page, stat cards): it belongs in the global translation table."""
    known = BOOK_TEXTS.get(text.ru)
    assert known is None or (known.en, known.es) == (text.en, text.es), text.ru
    BOOK_TEXTS[text.ru] = text
    return text.ru


def book_record(book, visual, description, genres, seasons, characters, facts, hero, macros, stats_type,
                inventory_type, others=None, character_stats=()):
    """The `Book` of a BookData asset. seasons: [(cover key, [(number, T name, id, picture key)])]."""
    # The hero's default name is the speaker label of the main character's lines until the reader picks one.
    if book.data_translate:
        book.translate(0, hero)
    record = {"name": book.name, "visualName": book_text(visual), "description": book_text(description),
              "genres": [book_text(g) for g in genres],
              "seasons": [{"loadingImage": cover,
                           "chapters": [{"chapterNumber": number, "chapterName": book_text(name), "chapterId": cid,
                                         "chapterImage": picture} for number, name, cid, picture in chapters]}
                          for cover, chapters in seasons],
              "characters": [{"characterName": book_text(n), "characterImage": img, "chapter": c}
                             for n, img, c in characters],
              "doYouKnow": [book_text(f) for f in facts], "heroName": hero.ru,
              "bookStatsType": stats_type, "bookInventoryType": inventory_type,
              "nameMacrosses": [{"macros": m, "rusValue": v.ru, "engValue": v.en, "espValue": v.es}
                                for m, v in macros]}
    if others is not None:
        record["macrosses"] = [{"macros": m, "rusValue": v.ru, "engValue": v.en, "espValue": v.es}
                               for m, v in others]
    record["mcStats"] = [{"name": s["name"], "id": i, "value": 0, "chapterVisible": s["chapterVisible"],
                          "visualName": book_text(s["visual"]), "description": book_text(s["description"]),
                          "icon": s["icon"], "mcStatSprite": [K["portrait_main"]] * 3}
                         for i, s in enumerate(book.stats)]
    record["characterStats"] = [{"name": n, "index": i, "visualName": book_text(v), "description": book_text(d),
                                 "icon": icon, "mcStatSprite": [pic], "value": 0, "chapterVisible": cv}
                                for i, (n, v, d, icon, pic, cv) in enumerate(character_stats)]
    return record


def merge_global_translations(lines):
    """Adds the books' texts to the global table "TranslateData", replacing rows of the same key."""
    path = os.path.join(CONTENT, "data", "TranslateData.json")
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    ours = {line["keyText"]: line for line in lines}
    table = [row for row in table if row["keyText"] not in ours] + list(ours.values())
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(table, ensure_ascii=False, indent=2) + "\n")


def main():
    global CONTENT, K
    CONTENT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                              else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
    K = art_keys()
    import amber
    import grey
    import soon
    amber.build(sys.modules[__name__])
    grey.build(sys.modules[__name__])
    soon.build(sys.modules[__name__])
    write("audio/AudioData.json", {
        "audioBackgroundsList": [{"name": "sea", "id": 0, "audioClip": K["ambience"][0]},
                                 {"name": "forest", "id": 1, "audioClip": K["ambience"][1]}],
        "audiosEffectsList": [{"name": n, "id": i, "audioClip": K["effect"][i]}
                              for i, n in enumerate(["tap", "coin", "whoosh", "door"])]}, "AudioData")
    for text in NAME_CHECK_TEXTS + LOOK_EDITOR_TEXTS:
        book_text(text)
    register_assets()
    # the keys this generator wrote before may be rewritten with new files
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "keys.txt")
    if os.path.exists(path):
        OWNED.update(open(path, encoding="utf-8").read().splitlines())
    update_catalogue()
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(FILES)) + "\n")
    merge_global_translations([t.line() for t in BOOK_TEXTS.values()])
    ids.save_all()
    print(f"{len(FILES)} keys, {len(BOOK_TEXTS)} book texts")


if __name__ == "__main__":
    main()
