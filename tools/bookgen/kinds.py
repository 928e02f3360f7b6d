# Node kinds of the dialog-graph format (docs/dialog-graph-format.md): fields with defaults, output ports.
EVERYDAY = "everyday"
TIP_COLOR = [216 / 255, 70 / 255, 70 / 255, 1.0]

# field spec: (name, type, default); types: int float bool text enum:<Name> colour list:<T> ref:<Kind>
def F(name, type_, default=None):
    if default is None:
        default = {"int": 0, "float": 0.0, "bool": False, "text": ""}.get(type_)
        if type_.startswith("enum:"):
            default = ENUM_FIRST[type_[5:]]
        if type_.startswith("list:"):
            default = []
        if type_.startswith("ref:"):
            default = None
    return (name, type_, default)

ENUMS = {
    "EmotionEnum": ["Normal", "Smile", "Sad", "Surprise", "Displeased", "Embarrassment", "Awkward", "Angry", "Cry",
                    "Laugh", "WideSmile", "Fear", "Flirt", "Contempt", "HaughtySmile", "Delight", "Gloat", "Passion",
                    "FakeSmile", "EvilSmile", "Disbelief", "Doubt", "Thoughtfulness", "Determination", "Boredom",
                    "TearsSmile", "Crazy", "Sleep", "Drunk", "Grin", "Disgust", "Regret", "Audacity"],
    "MonologueState": ["NoMonologue", "StartMonologue", "EndMonologue", "Monologue"],
    "EffectType": ["Blackout", "Whiteout"],
    "SpecialEffectType": ["BleedBorder", "BleedTransparent", "BleedOverlay", "ScreenShake", "Vibrate"],
    "BackgroundShowingDirection": ["LeftToRight", "RightToLeft"],
    "ReactionTypeEnum": ["None", "Emoji", "HeroStat", "NpcStat", "CnpcStat"],
    "ReactionIcon": ["Sad", "Angry", "Doubt", "Happy", "Love", "Gratitude"],
    "GameAdType": ["OnlyAd", 1, "AdSponsorsPopUp"],
    "AnswerOptionType": ["Free", "Crystal", "Ads", "McStatCheck", "NpcStatCheck", "CnpcStatCheck", "InventoryCheck"],
    "StatTypeEnum": ["Hero", "Npc", "Cnpc"],
    "AppearanceItemType": ["Hair", "Dress", "EventDress", "Accessory"],
    "CustomizationNodeType": ["Player", "Event", "Npc"],
    "ItemCategoryEnum": ["Dresses", "Hair", "Accessories"],
    "StatisticType": ["Crystal", "Lamp"],
}
ENUM_FIRST = {name: values[0] for name, values in ENUMS.items()}

MC = [F("dialogLine", "text"), F("emotion", "enum:EmotionEnum"), F("monologueState", "enum:MonologueState")]
NPC = [F("npcName", "text"), F("npcId", "int"), F("dialogLine", "text"), F("left", "bool"), F("outline", "bool"),
       F("npcMind", "bool"), F("altName", "text"), F("emotion", "enum:EmotionEnum"),
       F("dressName", "text", EVERYDAY), F("dressId", "int"), F("hairName", "text", EVERYDAY), F("hairId", "int"),
       F("accessoryName", "text", EVERYDAY), F("accessoryId", "int"), F("monologueState", "enum:MonologueState")]
ANSWER_HEAD = [F("dialogLine", "text"), F("answerId", "int", -1), F("Answers", "list:AnswerOption")]
FACE = [F("emotion", "enum:EmotionEnum"), F("monologueState", "enum:MonologueState")]
EVENT_ITEM = [F("type", "enum:ItemCategoryEnum"), F("eventId", "int"), F("eventName", "text")]

# kind: (fields, static output ports, list field giving ports or None, has input port)
KINDS = {
    "A_AMcDialogNode": (MC, ["exit"], None, True),
    "A_CMcMindNode": (MC, ["exit"], None, True),
    "A_BNpcDialogNode": (NPC, ["exit"], None, True),
    "A_ECnpcDialogNode": (NPC, ["exit"], None, True),
    "A_DStorytellerNode": ([F("dialogLine", "text")], ["exit"], None, True),
    "A_FCharacterNoWordsNode": ([F("npcName", "text"), F("npcId", "int"), F("isHero", "bool"), F("left", "bool"),
                                 F("outline", "bool"), F("customized", "bool"), F("emotion", "enum:EmotionEnum"),
                                 F("dressName", "text", EVERYDAY), F("dressId", "int"),
                                 F("hairName", "text", EVERYDAY), F("hairId", "int"),
                                 F("accessoryName", "text", EVERYDAY), F("accessoryId", "int"),
                                 F("monologueState", "enum:MonologueState")], ["exit"], None, True),
    "A_GTextOnBGNode": ([F("headerLine", "text"), F("dialogLine", "text"), F("subLine", "text"),
                         F("backgroundName", "text"), F("backgroundId", "int")], ["exit"], None, True),
    "H_ETipsNode": ([F("dialogLine", "text"), F("color", "colour", TIP_COLOR), F("headerText", "text", "Подсказка")],
                    ["exit"], None, True),
    "B_ABackgroundChangeNode": ([F("backgroundName", "text"), F("backgroundId", "int"), F("time", "float", 4.0),
                                 F("cameraPosition", "float"), F("effectType", "enum:EffectType")],
                                ["exit"], None, True),
    "B_BBackgroundMoveNode": ([F("xPos", "float"), F("yPos", "float"), F("scale", "int", 1),
                               F("speedRatio", "float", 1.0)], ["exit"], None, True),
    "B_CBackgroundShowNode": ([F("direction", "enum:BackgroundShowingDirection"), F("speedRatio", "float", 1.0),
                               F("endPoint", "float")], ["exit"], None, True),
    "B_DArtShowNode": ([F("artName", "text"), F("artId", "int"), F("time", "float", 4.0),
                        F("effectType", "enum:EffectType")], ["exit"], None, True),
    "B_ESetEffectBackgroundNode": ([F("time", "float", 4.0), F("effectType", "enum:EffectType"),
                                    F("backgroundType", "enum:EffectType")], ["exit"], None, True),
    "E_AEffectBackgroundNode": ([F("time", "float", 4.0), F("effectType", "enum:EffectType"), F("hideUI", "bool")],
                                ["exit"], None, True),
    "E_BBlurBackgroundNode": ([F("on", "bool")], ["exit"], None, True),
    "E_CVisualEffectNode": ([F("time", "float", 4.0), F("effectType", "enum:SpecialEffectType")],
                            ["exit"], None, True),
    "E_DReactionNPCNode": ([F("dialogLine", "text"), F("reactionType", "enum:ReactionTypeEnum"),
                            F("reactionIcon", "enum:ReactionIcon"), F("statId", "int")], ["exit"], None, True),
    "E_EAdvertisementNode": ([F("gameAdType", "enum:GameAdType")], ["exit"], None, True),
    "F_APlaySoundEffectNode": ([F("audioId", "int"), F("audioName", "text")], ["exit"], None, True),
    "F_BPlaySoundBackNode": ([F("audioId", "int"), F("audioName", "text"), F("stop", "bool")], ["exit"], None, True),
    "F_CPlaySoundMelodyNode": ([F("audioId", "int"), F("audioName", "text")], ["exit"], None, True),
    "C_AMcAnswerNode": (ANSWER_HEAD + FACE, [], "Answers", True),
    "C_BMcAnswerTimerNode": (ANSWER_HEAD + [F("pickedAnswerId", "int")] + FACE, [], "Answers", True),
    "C_CCycleAnswerNode": (ANSWER_HEAD + FACE + [F("pickedAnswer", "int")], [], "Answers", True),
    "C_DAllReadAnswerNode": (ANSWER_HEAD + FACE, ["defaultExit"], "Answers", True),
    "C_ERisingCycleAnswerNode": (ANSWER_HEAD + [F("priceStep", "int")] + FACE + [F("pickedAnswer", "int")],
                                 [], "Answers", True),
    "C_HTeleportToAnswerNode": ([F("cycleDialog", "ref:C_CCycleAnswerNode"),
                                 F("readAllDialog", "ref:C_DAllReadAnswerNode"),
                                 F("risingDialog", "ref:C_ERisingCycleAnswerNode")], [], None, True),
    "C_INpcAnswerNode": (ANSWER_HEAD + [F("npcName", "text"), F("npcId", "int"), F("left", "bool"),
                                        F("outline", "bool"), F("npcMind", "bool"), F("customized", "bool"),
                                        F("altName", "text"), F("dressName", "text", EVERYDAY), F("dressId", "int"),
                                        F("hairName", "text", EVERYDAY), F("hairId", "int"),
                                        F("accessoryName", "text", EVERYDAY), F("accessoryId", "int")] + FACE,
                         [], "Answers", True),
    "H_IEmptyAnswerNode": ([F("answerId", "int", -1), F("answersCount", "int")], ["exit"], None, True),
    "D_ATriggerSetNode": ([F("triggerId", "int"), F("triggerName", "text"), F("triggerValue", "int")],
                          ["exit"], None, True),
    "D_BTriggerGetNode": ([F("Values", "list:int"), F("triggerId", "int"), F("triggerName", "text")],
                          ["defaultExit"], "Values", True),
    "D_CComplexTriggerGet": ([F("Values", "list:ForkOption")], ["defaultExit"], "Values", True),
    "D_DOutfitCheckNode": ([F("itemType", "enum:AppearanceItemType")], ["free", "crystal", "money"], None, True),
    "H_JLanguageShowNode": ([F("Values", "list:text")], ["defaultExit"], "Values", True),
    "D_EStatChangeNode": ([F("statId", "int"), F("statName", "text"), F("statValue", "int"),
                           F("statType", "enum:StatTypeEnum")], ["exit"], None, True),
    "D_FStatCheckNode": ([F("statId", "int"), F("statName", "text"), F("statValue", "int"),
                          F("statType", "enum:StatTypeEnum")], ["more", "less", "equal"], None, True),
    "D_GCompareStatsNode": ([F("Values", "list:StatOption")], ["balanced"], "Values", True),
    "D_HItemGiveNode": ([F("itemsGot", "list:ItemOptions")], [], "itemsGot", True),
    "D_IItemTakeNode": ([F("itemId", "int"), F("itemName", "text"), F("itemValue", "int")], ["exit"], None, True),
    "D_JItemCheckNode": ([F("itemId", "int"), F("itemName", "text"), F("quantity", "int")],
                         ["positive", "negative"], None, True),
    "D_KItemShowNode": ([F("itemId", "int"), F("itemName", "text")], ["exit"], None, True),
    "D_LKnowledgeGiveNode": ([F("knowledgeId", "int"), F("knowledgeName", "text"), F("showPopUp", "bool"),
                              F("openEntry", "bool"), F("entryIds", "list:int")], ["exit"], None, True),
    "G_ACustomisationMCNode": ([F("type", "enum:CustomizationNodeType"), F("hair", "bool"), F("dress", "bool"),
                                F("accessories", "bool"), F("sectionId", "int"), F("sectionName", "text"),
                                F("additionalId", "int"), F("additionalName", "text", EVERYDAY)],
                               ["exit"], None, True),
    "G_BSetEventItemNode": (EVENT_ITEM, ["exit"], None, True),
    "G_CSetPlayerItem": (EVENT_ITEM, ["exit"], None, True),
    "H_GWardrobeGiftNode": ([F("category", "enum:ItemCategoryEnum"), F("itemIndex", "int")], ["exit"], None, True),
    "H_BChapterFinishedNode": ([F("backgroundPosition", "float"), F("backgroundName", "text"),
                                F("backgroundId", "int"), F("completeBonus", "int", 4)], ["exit"], None, True),
    "H_CStatisticChangeValueNode": ([F("statisticType", "enum:StatisticType"), F("value", "int")],
                                    ["exit"], None, True),
    "H_DPlayerSetUpNode": ([F("hideName", "bool")], ["exit"], None, True),
    "H_FAchievementNode": ([F("showUI", "bool"), F("achievementId", "text")], ["exit"], None, True),
    "I_AStartNode": ([], ["exit"], None, False),
    "I_CStartSubChapterNode": ([], ["exit"], None, False),
    "I_DEndSubChapterNode": ([], [], None, True),
    "I_BEndNode": ([], [], None, True),
    "H_ASafeNode": ([], ["exit"], None, True),
    "H_HEmptyNode": ([], ["exit"], None, True),
}
assert len(KINDS) == 56

# Kinds a reader can leave by "entry" (the back control).
BACKABLE = {"A_AMcDialogNode", "A_CMcMindNode", "A_BNpcDialogNode", "A_ECnpcDialogNode", "A_DStorytellerNode",
            "A_FCharacterNoWordsNode", "A_GTextOnBGNode", "H_ETipsNode"}
# Kinds that must not be entered again by a back press: they change the record or open an editor or pop-up flow.
NOT_REPEATABLE = {"D_EStatChangeNode", "D_HItemGiveNode", "D_IItemTakeNode", "H_CStatisticChangeValueNode",
                  "H_DPlayerSetUpNode", "G_ACustomisationMCNode", "H_FAchievementNode", "I_AStartNode",
                  "E_EAdvertisementNode", "H_GWardrobeGiftNode", "D_LKnowledgeGiveNode", "H_BChapterFinishedNode"}
# Kinds whose main text is looked up by node index.
INDEXED_TEXT = {"A_AMcDialogNode", "A_CMcMindNode", "A_BNpcDialogNode", "A_ECnpcDialogNode", "A_DStorytellerNode",
                "H_ETipsNode", "C_AMcAnswerNode", "C_BMcAnswerTimerNode", "C_CCycleAnswerNode",
                "C_DAllReadAnswerNode", "C_ERisingCycleAnswerNode", "C_INpcAnswerNode", "E_DReactionNPCNode"}
ANSWER_KINDS = {"C_AMcAnswerNode", "C_BMcAnswerTimerNode", "C_CCycleAnswerNode", "C_DAllReadAnswerNode",
                "C_ERisingCycleAnswerNode", "C_INpcAnswerNode", "H_IEmptyAnswerNode"}
# Kinds the game plays this round. The graph writer bridges every other kind (graph.Graph.playable), so the
# authored story stays whole here and a kind joins the chapters when it is added to this list.
PLAYABLE = ["I_AStartNode", "I_CStartSubChapterNode", "I_DEndSubChapterNode", "I_BEndNode", "H_ASafeNode",
            "H_HEmptyNode", "A_AMcDialogNode", "A_CMcMindNode", "A_BNpcDialogNode", "A_ECnpcDialogNode",
            "A_DStorytellerNode", "A_FCharacterNoWordsNode", "A_GTextOnBGNode", "H_ETipsNode", "C_AMcAnswerNode",
            "C_INpcAnswerNode", "H_IEmptyAnswerNode", "B_ABackgroundChangeNode", "C_BMcAnswerTimerNode",
            "C_CCycleAnswerNode", "C_DAllReadAnswerNode", "C_ERisingCycleAnswerNode", "C_HTeleportToAnswerNode",
            "D_EStatChangeNode", "D_FStatCheckNode", "D_GCompareStatsNode", "D_HItemGiveNode", "D_IItemTakeNode",
            "D_JItemCheckNode", "D_KItemShowNode", "D_LKnowledgeGiveNode",
            "B_BBackgroundMoveNode", "B_CBackgroundShowNode", "B_DArtShowNode", "B_ESetEffectBackgroundNode",
            "E_AEffectBackgroundNode", "E_BBlurBackgroundNode", "E_CVisualEffectNode", "E_DReactionNPCNode",
            "F_APlaySoundEffectNode", "F_BPlaySoundBackNode", "F_CPlaySoundMelodyNode", "E_EAdvertisementNode",
            "D_ATriggerSetNode", "D_BTriggerGetNode", "D_CComplexTriggerGet", "D_DOutfitCheckNode",
            "H_JLanguageShowNode", "G_BSetEventItemNode", "G_CSetPlayerItem", "H_GWardrobeGiftNode",
            "H_BChapterFinishedNode", "H_CStatisticChangeValueNode", "H_FAchievementNode",
            "G_ACustomisationMCNode", "H_DPlayerSetUpNode"]
assert set(PLAYABLE) <= set(KINDS) and len(set(PLAYABLE)) == len(PLAYABLE)
