# "Amber Gate" (id "amber"): a schoolgirl, her grandmother's letter and a gate that opens once a century.
from graph import T, A


def back_to(g, node):
    for src, port in g.cursor:
        g.link(src, port, node)
    g.cursor = []


def build(gen):
    K = gen.K
    book = gen.Book("amber", "Amber Gate", 3)

    # ---- stats, cast and content of the three chapters --------------------------------------------------
    courage = book.stat("courage", T("Смелость", "Courage", "Valentía"),
                        T("Помогает не отступать, когда страшно.", "Helps you stand firm when you are afraid.",
                          "Te ayuda a no retroceder cuando tienes miedo."), K["icon_star"])
    curiosity = book.stat("curiosity", T("Любопытство", "Curiosity", "Curiosidad"),
                          T("Толкает искать ответы там, где другие проходят мимо.",
                            "Drives you to look for answers where others walk on by.",
                            "Te empuja a buscar respuestas donde otros pasan de largo."), K["icon_book"])

    mira = book.plain_npc(0, T("Мира", "Mira", "Mira"), "friend", "Friend",
                          T("Лучшая подруга", "Best friend", "Mejor amiga"),
                          T("Знает про родной город всё и ещё немного. Хранит секреты — если попросить как следует.",
                            "Knows everything about her home town and then some. Keeps secrets — if you ask nicely.",
                            "Lo sabe todo sobre su ciudad y un poco más. Guarda secretos, si se lo pides bien."))
    mentor = book.plain_npc(0, T("Аркадий Петрович", "Arkady Petrovich", "Arkadi Petróvich"), "mentor", "Friend",
                            T("Учитель истории", "History teacher", "Profesor de historia"),
                            T("Строгий, но справедливый. Кажется, о вратах он знает больше, чем говорит.",
                              "Strict but fair. He seems to know more about the gate than he lets on.",
                              "Estricto pero justo. Parece saber de la puerta más de lo que dice."))
    kai = book.plain_npc(1, T("Кай", "Kai", "Kai"), "rival", "Friend",
                         T("Соперник", "Rival", "Rival"),
                         T("Дерзкий и упрямый. Считает бабушкин ключ своим по праву.",
                           "Bold and stubborn. He believes Grandma's key is rightfully his.",
                           "Atrevido y terco. Cree que la llave de la abuela le pertenece por derecho."))
    # met as a stranger at the end of chapter 0; his card shows once he gives his name in chapter 1
    yan = book.companion(0, T("Ян", "Yan", "Yan"), "Lover",
                         T("Хранитель тропы", "Keeper of the path", "Guardián del sendero"),
                         T("Появляется из ниоткуда и говорит загадками. Его глаза светятся янтарём.",
                           "Appears out of nowhere and speaks in riddles. His eyes glow like amber.",
                           "Aparece de la nada y habla con acertijos. Sus ojos brillan como el ámbar."),
                         chapter_visible=1)
    book.companion_addition(2, yan, "Ян")

    room = book.background(0, "room", K["bg_room_quadro"], "Quadro")
    school = book.background(0, "school_hall", K["bg_school_hall_wide"], "Wide")
    bedside = book.background(0, "room_close", K["bg_room_short"], "Short")
    street = book.background(1, "city_street", K["bg_city_street_wide"], "Wide")
    forest = book.background(1, "forest", K["bg_forest_wide"], "Wide")
    night = book.background(2, "night_sky", K["bg_night_sky_wide"], "Wide")
    shore = book.background(2, "sea_shore", K["bg_sea_shore_wide"], "Wide")

    letter_art = book.art(0, "candle_letter", [
        {"sprite": [K["art_candle_letter_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_candle_letter_player"], "sortingOrder": 1, "info": 0, "type": "Player"}])
    # the stage walk at the end of chapter 0: the stranger's glimpse follows his variant and custom hair
    glimpse_art = book.art(0, "stranger_glimpse", [
        {"sprite": [K["art_forest_meeting_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_forest_meeting_player"], "sortingOrder": 1, "info": 0, "type": "Player"},
        {"sprite": K["art_forest_meeting_npc"], "sortingOrder": 2, "info": yan.id, "type": "Npc"},
        {"sprite": K["art_forest_meeting_npc_hair"], "sortingOrder": 3, "info": yan.id, "type": "NpcHair"}])
    meeting_art = book.art(1, "forest_meeting", [
        {"sprite": [K["art_forest_meeting_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_forest_meeting_player"], "sortingOrder": 1, "info": 0, "type": "Player"},
        {"sprite": K["art_forest_meeting_npc"], "sortingOrder": 2, "info": yan.id, "type": "Npc"}])
    balcony_art = book.art(2, "balcony_evening", [
        {"sprite": [K["art_balcony_evening_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_balcony_evening_player"], "sortingOrder": 1, "info": 0, "type": "Player"}])

    mira_knows = book.trigger(0, "mira_knows")
    took_amulet = book.trigger(0, "took_amulet")
    mentor_saw_key = book.trigger(0, "mentor_saw_key")
    trusted_kai = book.trigger(1, "trusted_kai")
    riddle_solved = book.trigger(2, "riddle_solved")

    key = book.item(0, "key", K["item_key"], T("Бабушкин ключ", "Grandma's key", "La llave de la abuela"),
                    T("Старинный, тёплый на ощупь", "Old, warm to the touch", "Antigua, tibia al tacto"),
                    T("Золотой ключ из шкатулки. Бородка похожа на язычок пламени.",
                      "A golden key from the box. Its bit is shaped like a tongue of flame.",
                      "Una llave dorada del cofre. Su paletón tiene forma de llama."),
                    T("Взять ключ", "Take the key", "Tomar la llave"))
    amulet = book.item(0, "amulet", K["item_amulet"], T("Зелёный амулет", "Green amulet", "Amuleto verde"),
                       T("Придаёт смелости", "Gives you courage", "Da valor"),
                       T("Золотой амулет с зелёным камнем. Мерцает, когда рядом опасность.",
                         "A golden amulet with a green stone. It glimmers when danger is near.",
                         "Un amuleto dorado con una piedra verde. Destella cuando hay peligro cerca."),
                       T("Взять амулет", "Take the amulet", "Tomar el amuleto"), price=5, stat_id=courage,
                       stat_value=1)
    potion = book.item(1, "potion", K["item_potion"], T("Лесное зелье", "Forest potion", "Poción del bosque"),
                       T("Подарок Яна", "A gift from Yan", "Un regalo de Yan"),
                       T("Фиолетовое зелье во флаконе с пробкой. Пахнет мёдом и грозой.",
                         "A violet potion in a corked flask. It smells of honey and thunderstorms.",
                         "Una poción violeta en un frasco con corcho. Huele a miel y a tormenta."),
                       T("Взять зелье", "Take the potion", "Tomar la poción"))

    letter = book.knowledge(0, "grandma_letter", K["knowledge_scroll"], K["knowledge_scroll_icon"],
                            T("Письмо бабушки", "Grandma's letter", "La carta de la abuela"),
                            T("Последнее письмо", "The last letter", "La última carta"),
                            T("«За Старым лесом стоят Янтарные врата. Они открываются раз в сто лет, на закате.»",
                              "“Beyond the Old Forest stands the Amber Gate. It opens once in a hundred years, at "
                              "sunset.”",
                              "«Más allá del Bosque Viejo se alza la Puerta de Ámbar. Se abre una vez cada cien "
                              "años, al atardecer.»"),
                            T("Новая запись: письмо бабушки", "New entry: Grandma's letter",
                              "Nueva entrada: la carta de la abuela"),
                            T("Сохранить", "Keep it", "Guardarla"))
    gate_lore = book.knowledge(1, "amber_gate", K["knowledge_rune_stone"], K["knowledge_rune_stone_icon"],
                               T("Янтарные врата", "The Amber Gate", "La Puerta de Ámbar"),
                               T("Дверь в Янтарный край", "A door to the Amber Land", "Una puerta a la Tierra de "
                                                                                     "Ámbar"),
                               T("Врата ведут в край, где время течёт как мёд. Открыть их может только тот, кого "
                                 "они выбрали.",
                                 "The gate leads to a land where time flows like honey. Only someone it has chosen "
                                 "can open it.",
                                 "La puerta lleva a una tierra donde el tiempo fluye como la miel. Solo puede "
                                 "abrirla quien ella elige."),
                               T("Новая запись: Янтарные врата", "New entry: the Amber Gate",
                                 "Nueva entrada: la Puerta de Ámbar"),
                               T("Запомнить", "Remember", "Recordar"),
                               [(T("Хранители", "The keepers", "Los guardianes"),
                                 T("В юности бабушка помогла хранителям закрыть врата, когда их пытались взломать.",
                                   "When she was young, Grandma helped the keepers close the gate when someone "
                                   "tried to break it open.",
                                   "De joven, la abuela ayudó a los guardianes a cerrar la puerta cuando alguien "
                                   "intentó forzarla.")),
                                (T("Семья Кая", "Kai's family", "La familia de Kai"),
                                 T("Когда-то ключом владела семья Кая. Они потеряли его — и всё остальное.",
                                   "Kai's family once owned the key. They lost it — and everything else.",
                                   "La familia de Kai fue dueña de la llave. La perdieron, y con ella todo lo "
                                   "demás."))])
    amber_map = book.knowledge(2, "amber_map", K["knowledge_map"], K["knowledge_map_icon"],
                               T("Карта Янтарного края", "Map of the Amber Land", "Mapa de la Tierra de Ámbar"),
                               T("Путь за врата", "The way beyond the gate", "El camino tras la puerta"),
                               T("Карта, нарисованная бабушкиной рукой. Красный крест стоит там, где сегодня "
                                 "открылись врата.",
                                 "A map drawn in Grandma's hand. A red cross marks where the gate opened today.",
                                 "Un mapa dibujado por la abuela. Una cruz roja marca el lugar donde hoy se abrió "
                                 "la puerta."),
                               T("Новая запись: карта", "New entry: the map", "Nueva entrada: el mapa"),
                               T("Сохранить", "Keep it", "Guardarla"),
                               [(T("Янтарный город", "The Amber City", "La Ciudad de Ámbar"),
                                 T("Город огней по ту сторону врат. Там бабушку помнят до сих пор.",
                                   "A city of lights on the other side of the gate. Grandma is still remembered "
                                   "there.",
                                   "Una ciudad de luces al otro lado de la puerta. Allí aún recuerdan a la abuela."))])

    # chapter look items: forest outfits (section 1) and the gate festival event set (event 0)
    hoodie = book.chapter_look(1, "dress", lambda i: gen.dress("forest_hoodie", i, K["main_dress"][3], section=1))
    uniform = book.chapter_look(1, "dress", lambda i: gen.dress("forest_uniform", i, K["main_dress"][1], section=1,
                                                                rarity="Rare", currency="Crystal"))
    book.chapter_look(1, "accessory", lambda i: gen.accessory("forest_bow", i, K["main_accessory"][2],
                                                              "FrontLayer", "bow", section=1))
    # back home after the gate (section 2): a braid in every colour, a crystal pendant and a free ribbon (the
    # section's last item, which the step puts on first)
    book.chapter_look(2, "hair", lambda i: gen.main_hair(2, "home_braid", i, section=2))
    book.chapter_look(2, "accessory", lambda i: gen.accessory("amber_pendant", i, K["main_accessory"][1],
                                                              "AboveClothes", "necklace", section=2,
                                                              rarity="Unusual", currency="Crystal"))
    book.chapter_look(2, "accessory", lambda i: gen.accessory("home_ribbon", i, K["main_accessory"][2],
                                                              "FrontLayer", "bow", section=2))
    festival = book.event_set(2, "dress", "gate_festival", [
        gen.dress("ball_gown", 0, K["main_event_dress"][0]),
        gen.dress("winter_coat", 1, K["main_event_dress"][1], rarity="Rare", currency="Crystal")])
    assert book.event_set(2, "hair", "gate_festival", [
        {**gen.cosmetic("festive_updo", 0), "hairColors": [
            gen.hair_colour("auburn", 0, *K["main_event_hair"], [0.6, 0.25, 0.12, 1.0])]}]) == festival
    assert book.event_set(2, "accessory", "gate_festival", [
        gen.accessory("tiara", 0, K["main_event_accessory"], "FrontLayer", "tiara", rarity="Unusual",
                      currency="Crystal")]) == festival

    # ---- chapter 0: the letter --------------------------------------------------------------------------
    ch = book.new_chapter(0)
    g = ch.graph()
    g.start()
    g.melody(gen.MELODY_CALM)
    g.bg(room, time=2)
    # the set-up comes before any text: the first text of a chapter scene fixes the player name it shows
    g.setup()
    g.safe()
    g.story(T("В [TOWN] снова шёл дождь. Прошла неделя с тех пор, как не стало бабушки.",
              "It was raining in [TOWN] again. A week had passed since Grandma was gone.",
              "Volvía a llover en [TOWN]. Había pasado una semana desde que la abuela ya no estaba."))
    g.mc(T("Опять дождь. В [TOWN] он, кажется, никогда не кончается.",
           "Rain again. In [TOWN] it never seems to stop.",
           "Otra vez lluvia. En [TOWN] parece que nunca para."), "Displeased")
    g.mind(T("Мама просила разобрать бабушкины коробки. Только у меня рука не поднимается.",
             "Mum asked me to sort out Grandma's boxes. I just can't bring myself to do it.",
             "Mamá me pidió que ordenara las cajas de la abuela. Pero no me atrevo."), "Sad", "StartMonologue")
    g.mind(T("Надо было чаще ей звонить. А теперь уже не позвонишь.",
             "I should have called her more often. Now I never can.",
             "Debería haberla llamado más a menudo. Ahora ya no puedo."), "Regret", "Monologue")
    g.mind(T("В самой нижней коробке что-то звякнуло.", "Something clinked in the bottom box.",
             "Algo tintineó en la caja del fondo."), "Surprise", "EndMonologue")
    g.effect_sound(gen.EFFECT_TAP)
    g.mc(T("Шкатулка? Бабушка никогда мне её не показывала.", "A little box? Grandma never showed me this.",
           "¿Un cofrecito? La abuela nunca me lo enseñó."), "Surprise")
    g.silent(emotion="Disbelief")
    g.mc(T("Фу! Под крышкой засохший паук. Бабушка, ну ты даёшь.",
           "Yuck! There's a dried-up spider under the lid. Oh, Grandma.",
           "¡Puaj! Bajo la tapa hay una araña seca. Ay, abuela."), "Disgust")
    g.art(letter_art)
    g.story(T("Внутри лежал конверт с красной печатью. Почерк бабушки [MC] узнала бы из тысячи.",
              "Inside lay an envelope with a red seal. [MC] would have known Grandma's handwriting anywhere.",
              "Dentro había un sobre con un sello rojo. [MC] habría reconocido la letra de la abuela entre mil."))
    g.mc(T("Бабушка... Почему ты мне ничего не рассказывала?", "Grandma... Why didn't you ever tell me?",
           "Abuela... ¿Por qué nunca me contaste nada?"), "Cry")
    g.story(T("«Милая моя, за Старым лесом стоят Янтарные врата. Возьми из шкатулки то, что тебе нужнее, — "
              "но только одно».",
              "“My dear, beyond the Old Forest stands the Amber Gate. Take from the box whatever you need most — "
              "but only one thing.”",
              "«Querida mía, más allá del Bosque Viejo se alza la Puerta de Ámbar. Toma del cofre lo que más "
              "necesites, pero solo una cosa»."))
    g.mc(T("«Твоя старая сова». Она всегда так подписывалась.", "“Your old owl.” She always signed off like that.",
           "«Tu vieja lechuza». Siempre firmaba así."), "TearsSmile")
    g.mind(T("Однажды она учила меня свистеть, и мы перепугали всех соседских котов.",
             "Once she taught me to whistle, and we scared every cat in the neighbourhood.",
             "Una vez me enseñó a silbar y asustamos a todos los gatos del barrio."), "Laugh")
    g.knowledge(letter, popup=True, open_entry=True)
    box = g.give((key, 1), (amulet, 1))
    g.branch(box, "itemsGot 0")
    g.show_item(key)
    g.mind(T("Ключ тяжёлый и тёплый, будто его только что держали в руке.",
             "The key is heavy and warm, as if someone had just been holding it.",
             "La llave pesa y está tibia, como si alguien acabara de sostenerla."), "Thoughtfulness")
    took_key = g.cursor
    g.branch(box, "itemsGot 1")
    g.show_item(amulet)
    g.trigger(took_amulet, 1)
    g.mind(T("Амулет мерцает зелёным. Кажется, с ним мне ничего не страшно.",
             "The amulet glimmers green. With it, I feel I could face anything.",
             "El amuleto destella en verde. Con él siento que nada me da miedo."), "Delight")
    g.stat(courage, 1)
    g.join(took_key, g.cursor)
    g.empty()
    g.mc(T("Настоящая бабушкина тайна — и она досталась мне!", "A real secret of Grandma's — and it's mine now!",
           "Un secreto de verdad de la abuela, ¡y ahora es mío!"), "Delight")
    g.mind(T("Вещи из шкатулки будто живые. Может, я схожу с ума?",
             "The things from the box seem alive. Am I going mad?",
             "Las cosas del cofre parecen vivas. ¿Me estaré volviendo loca?"), "Crazy")
    g.tip(T("Всё, что ты находишь, хранится в инвентаре. Открой его кнопкой на верхней панели.",
            "Everything you find is kept in your inventory. Open it with the button on the top panel.",
            "Todo lo que encuentras se guarda en el inventario. Ábrelo con el botón del panel superior."))
    q = g.ask(T("Бабушка писала про врата... Неужели это правда?", "Grandma wrote about a gate... Could it "
                                                                   "really be true?",
                "La abuela hablaba de una puerta... ¿Será verdad?"),
              [A("Free", T("Это просто сказка.", "It's just a fairy tale.", "Es solo un cuento.")),
               A("Free", T("Я должна всё выяснить!", "I have to find out!", "¡Tengo que averiguarlo!"))], "Doubt")
    g.branch(q, "Answers 0")
    g.mc(T("Сказка... Но тогда откуда у бабушки эта шкатулка?", "A fairy tale... But then where did Grandma get "
                                                                "this box?",
           "Un cuento... Pero entonces, ¿de dónde sacó la abuela este cofre?"), "Doubt")
    fairy = g.cursor
    g.branch(q, "Answers 1")
    g.mc(T("Я найду эти врата, чего бы это ни стоило!", "I'll find this gate, whatever it takes!",
           "¡Encontraré esa puerta, cueste lo que cueste!"), "Passion")
    g.stat(curiosity, 1)
    g.join(fairy, g.cursor)
    g.empty()
    g.mind(T("Завтра спрошу Миру. Она знает про [TOWN] всё.", "Tomorrow I'll ask Mira. She knows everything "
                                                                 "about [TOWN].",
             "Mañana le preguntaré a Mira. Ella lo sabe todo sobre [TOWN]."), "Determination")
    g.fade("Blackout", 2)
    g.subend()

    g = ch.graph()
    g.substart()
    g.bg(bedside, time=2)
    g.mc(T("Ещё пять минуточек...", "Five more minutes...", "Cinco minutitos más..."), "Sleep")
    g.mind(T("Голова гудит, как колокол. Я полночи перечитывала письмо.",
             "My head is ringing like a bell. I spent half the night rereading the letter.",
             "La cabeza me zumba como una campana. Me pasé media noche releyendo la carta."), "Drunk")
    g.mc(T("Восемь сорок?! Я проспала!", "Eight forty?! I've overslept!", "¡¿Las nueve menos veinte?! ¡Me he "
                                                                         "dormido!"), "Fear")
    g.mc(T("Будильник, ну почему ты опять молчал!", "Alarm clock, you didn't ring again!",
           "¡Despertador, otra vez no has sonado!"), "Angry")
    g.textbg(T("Двадцать минут спустя", "Twenty minutes later", "Veinte minutos después"),
             T("Школа [TOWN]", "[TOWN] School", "La escuela de [TOWN]"),
             T("Урок истории вот-вот начнётся", "The history lesson is about to start",
               "La clase de historia está a punto de empezar"), school)
    g.bg(school, time=2)
    g.npc(mira, T("[MC]! Ты где пропадала? Я тебе сто раз писала!", "[MC]! Where have you been? I texted you a "
                                                                    "hundred times!",
                  "¡[MC]! ¿Dónde te habías metido? ¡Te escribí cien veces!"), "Surprise", mono="StartMonologue")
    g.npc(mira, T("Ой... прости. Как ты? Держишься?", "Oh... sorry. How are you? Holding up?",
                  "Ay... perdona. ¿Cómo estás? ¿Aguantas?"), "Sad", mono="EndMonologue")
    g.mc(T("Прости, я проспала. Бежала всю дорогу — и, кажется, в разных носках.",
           "Sorry, I overslept. I ran all the way here — and I think my socks don't match.",
           "Perdona, me dormí. Vine corriendo todo el camino y creo que llevo calcetines distintos."),
         "Embarrassment")
    g.mc(T("Держусь. Мира, ты слышала что-нибудь о Янтарных вратах?",
           "I'm holding up. Mira, have you ever heard of the Amber Gate?",
           "Aguanto. Mira, ¿has oído hablar de la Puerta de Ámbar?"), "Thoughtfulness")
    q = g.ask_npc(mira, T("О вратах за Старым лесом? Это же городская легенда. А что?",
                          "The gate beyond the Old Forest? That's a town legend. Why?",
                          "¿La puerta más allá del Bosque Viejo? Es una leyenda del pueblo. ¿Por qué?"),
                  [A("Free", T("Рассказать про письмо", "Tell her about the letter", "Contarle lo de la carta")),
                   A("Crystal", T("Показать шкатулку и взять с неё клятву молчать",
                                  "Show her the box and make her swear to secrecy",
                                  "Enseñarle el cofre y hacerle jurar silencio"), price=10),
                   A("Free", T("Соврать, что просто так", "Lie that it's nothing", "Mentir y decir que por nada"))],
                  "Doubt")
    g.branch(q, "Answers 0")
    g.trigger(mira_knows, 1)
    g.npc(mira, T("Письмо от бабушки? Про врата? [MC], это же потрясающе!",
                  "A letter from your grandma? About the gate? [MC], that's amazing!",
                  "¿Una carta de tu abuela? ¿Sobre la puerta? ¡[MC], es increíble!"), "Delight")
    g.mc(T("Я знала, что ты не станешь смеяться.", "I knew you wouldn't laugh.", "Sabía que no te reirías."),
         "Smile")
    g.stat(mira, 1)
    told = g.cursor
    g.branch(q, "Answers 1")
    g.trigger(mira_knows, 2)
    g.npc(mira, T("Клянусь! Никому ни слова. Ого... Она светится!", "I swear! Not a word to anyone. Wow... It's "
                                                                     "glowing!",
                  "¡Lo juro! Ni una palabra a nadie. ¡Vaya... Brilla!"), "WideSmile")
    g.mc(T("Светится! Значит, всё это правда!", "It's glowing! So it's all true!", "¡Brilla! ¡Así que todo es "
                                                                                  "verdad!"), "WideSmile")
    g.stat(mira, 2)
    sworn = g.cursor
    g.branch(q, "Answers 2")
    g.npc(mira, T("Ну ладно... Ты какая-то странная сегодня.", "Well, all right... You're acting strange today.",
                  "Bueno, vale... Hoy estás rara."), "Displeased")
    g.mc(T("Странная — моё второе имя.", "Strange is my middle name.", "Rara es mi segundo nombre."), "Grin")
    g.stat(mira, -1)
    g.join(told, sworn, g.cursor)
    g.empty()
    g.react(T("Мира это запомнит.", "Mira will remember that.", "Mira lo recordará."), "NpcStat", stat=mira.id)
    g.mind(T("Первый урок — история. Снова даты, войны и пыльные карты.",
             "First lesson: history. Dates, wars and dusty maps again.",
             "Primera clase: historia. Otra vez fechas, guerras y mapas polvorientos."), "Boredom")
    g.effect_sound(gen.EFFECT_DOOR)
    g.npc(mentor, T("Так-так. У нас урок истории, а не светская беседа.",
                    "Well, well. This is a history lesson, not a social hour.",
                    "Vaya, vaya. Esto es una clase de historia, no una tertulia."), "Displeased",
          mono="StartMonologue")
    g.npc(mentor, T("Тема сегодня — предания [TOWN]. Кто-нибудь слышал о Янтарных вратах?",
                    "Today's topic is the legends of [TOWN]. Has anyone heard of the Amber Gate?",
                    "El tema de hoy son las leyendas de [TOWN]. ¿Alguien ha oído hablar de la Puerta de Ámbar?"),
          "Normal", mono="EndMonologue")
    g.mc(T("Слышала, Мира? «Городская легенда», говоришь?", "Did you hear that, Mira? “A town legend”, you said?",
           "¿Lo has oído, Mira? «Una leyenda del pueblo», decías."), "Gloat")
    q = g.ask(T("Аркадий Петрович будто нарочно спрашивает. Что ответить?",
                "It's as if Arkady Petrovich is asking on purpose. What should I say?",
                "Es como si Arkadi Petróvich lo preguntara a propósito. ¿Qué respondo?"),
              [A("McStatCheck", T("Смело поднять руку", "Boldly raise my hand", "Levantar la mano con valor"),
                 price=1, stat=courage),
               A("InventoryCheck", T("Показать ему ключ", "Show him the key", "Enseñarle la llave"), price=1,
                 stat=key.id),
               A("Free", T("Промолчать", "Stay silent", "Quedarme callada")),
               A("NpcStatCheck", T("Шёпотом попросить Миру подсказать", "Whisper to Mira for a hint",
                                   "Pedirle a Mira una pista en voz baja"), price=1, stat=mira.id)], "Doubt")
    g.branch(q, "Answers 0")
    g.mc(T("А можно я? Я кое-что знаю о вратах!", "Can I answer? I know something about the gate!",
           "¿Puedo contestar yo? ¡Sé algo de la puerta!"), "Audacity")
    g.mc(T("Говорят, они открываются раз в сто лет, на закате.", "They say it opens once in a hundred years, at "
                                                                 "sunset.",
           "Dicen que se abre una vez cada cien años, al atardecer."), "Determination")
    g.npc(mentor, T("Верно. И, по моим подсчётам, это случится очень скоро.",
                    "Correct. And by my reckoning, that will happen very soon.",
                    "Correcto. Y según mis cálculos, eso ocurrirá muy pronto."), "Surprise")
    g.stat(mentor, 1)
    brave = g.cursor
    g.branch(q, "Answers 1")
    g.npc(mentor, T("Откуда он у тебя?! Спрячь. Немедленно. И зайди ко мне после урока.",
                    "Where did you get that?! Hide it. Right now. And come and see me after class.",
                    "¡¿De dónde has sacado eso?! Escóndela. Ahora mismo. Y ven a verme después de clase."), "Fear")
    g.trigger(mentor_saw_key, 1)
    shown = g.cursor
    g.branch(q, "Answers 2")
    g.mind(T("Лучше не высовываться. Пока.", "Better keep my head down. For now.",
             "Mejor no llamar la atención. Por ahora."), "Awkward")
    silent = g.cursor
    g.branch(q, "Answers 3")
    g.npc(mira, T("Скажи про закат. Бабушка рассказывала мне то же самое.",
                  "Say something about sunset. My grandma told me the same story.",
                  "Di algo del atardecer. Mi abuela me contó lo mismo."), "Smile", left=True)
    g.mc(T("Врата открываются раз в сто лет, на закате. Это же все знают.",
           "The gate opens once in a hundred years, at sunset. Everyone knows that.",
           "La puerta se abre una vez cada cien años, al atardecer. Eso lo sabe todo el mundo."), "HaughtySmile")
    g.npc(mentor, T("Хм. Кто-то подготовился. Садись, пять.", "Hm. Someone has done her homework. Sit down, top "
                                                              "marks.",
                    "Hum. Alguien ha hecho los deberes. Siéntate, sobresaliente."), "Smile")
    g.join(brave, shown, silent, g.cursor)
    g.empty()
    g.story(T("После уроков [MC] долго смотрела в окно, туда, где за крышами темнел Старый лес.",
              "After class [MC] gazed out of the window for a long time, to where the Old Forest loomed dark "
              "beyond the rooftops.",
              "Después de clase, [MC] miró largo rato por la ventana, hacia donde el Bosque Viejo oscurecía tras "
              "los tejados."))
    g.bg(school, time=1, position=6)
    g.silent(yan, outline=True)
    g.mind(T("На школьном крыльце стоит юноша в длинном плаще. И смотрит прямо на меня.",
             "A young man in a long cloak is standing on the school steps. And he's looking straight at me.",
             "En la escalinata de la escuela hay un joven con una capa larga. Y me mira fijamente."), "Normal")
    stranger = T("Незнакомец в плаще", "Stranger in a cloak", "Desconocido con capa")
    g.npc(yan, T("Ты похожа на неё. Те же глаза.", "You look like her. The same eyes.",
                 "Te pareces a ella. Los mismos ojos."), "Smile", alt=stranger)
    g.mc(T("А вы всегда так знакомитесь с девушками?", "Is this how you always meet girls?",
           "¿Siempre conoces así a las chicas?"), "Flirt")
    q = g.ask_npc(yan, T("Ты ведь нашла её шкатулку?", "You found her box, didn't you?",
                         "Encontraste su cofre, ¿verdad?"),
                  [A("Free", T("Сделать вид, что не понимаешь", "Pretend not to understand",
                               "Hacer como si no entendiera")),
                   A("CnpcStatCheck", T("Довериться ему", "Trust him", "Confiar en él"), price=1, stat=yan.id),
                   A("Free", T("Уйти, не оглядываясь", "Walk away without looking back", "Irme sin mirar atrás"))],
                  alt=stranger)
    g.branch(q, "Answers 0")
    g.mc(T("Какую ещё шкатулку? Вы меня с кем-то путаете.", "What box? You must have me mixed up with someone.",
           "¿Qué cofre? Me confunde con otra persona."), "FakeSmile")
    g.npc(yan, T("Конечно. До встречи у врат.", "Of course. See you at the gate.", "Claro. Nos vemos en la puerta."),
          "Smile", alt=stranger)
    pretended = g.cursor
    g.branch(q, "Answers 1")
    g.mc(T("Нашла. И ключ в ней тоже.", "I did. And the key inside it.", "Sí. Y la llave que había dentro."),
         "Determination")
    g.npc(yan, T("Значит, врата не ошиблись.", "Then the gate was not mistaken.", "Entonces la puerta no se "
                                                                                  "equivocó."),
          "Delight", alt=stranger)
    trusted = g.cursor
    g.branch(q, "Answers 2")
    g.mind(T("Ещё один любитель загадок. В [TOWN] таких полно.", "Another lover of riddles. [TOWN] is full of them.",
             "Otro aficionado a los acertijos. [TOWN] está lleno de ellos."), "Contempt")
    g.join(pretended, trusted, g.cursor)
    g.empty()
    g.story(T("Когда [MC] обернулась, на крыльце уже никого не было. Только пахло мёдом и грозой.",
              "When [MC] looked back, there was no one on the steps. Only a smell of honey and thunderstorms.",
              "Cuando [MC] se volvió, ya no había nadie en la escalinata. Solo olía a miel y a tormenta."))
    g.mind(T("Ну держись, таинственный незнакомец. Я выясню, кто ты такой.",
             "Watch out, mysterious stranger. I'll find out who you are.",
             "Prepárate, misterioso desconocido. Descubriré quién eres."), "EvilSmile")
    # ---- chapter 0, the way home: the stage on its own --------------------------------------------------
    g.ambience(gen.AMBIENCE_FOREST)
    g.bg(school, time=1, position=-8)
    g.panorama("LeftToRight", end=0)
    g.move(4.6)
    g.story(T("Ветер качнул фонари над крыльцом, и земля под ногами дрогнула.",
              "The wind swung the lamps above the steps, and the ground shook underfoot.",
              "El viento meció los faroles sobre la escalinata y el suelo tembló bajo los pies."))
    g.special("ScreenShake", 1.0)
    g.special("Vibrate", 0.4)
    g.mc(T("Ай! Я, кажется, порезалась о перила.", "Ow! I think I cut myself on the railing.",
           "¡Ay! Creo que me he cortado con la barandilla."), "Fear")
    g.special("BleedTransparent", 1.0)
    g.special("BleedOverlay", 1.0)
    g.blur(True)
    g.mind(T("Всё плывёт. Надо просто дойти до дома.", "Everything is swimming. I just have to get home.",
             "Todo da vueltas. Solo tengo que llegar a casa."), "Thoughtfulness")
    g.blur(False)
    g.effect_background("Blackout", time=1)
    g.story(T("На миг всё потемнело. А потом — будто вспышка.", "For a moment everything went dark. Then, "
                                                              "like a flash of light.",
              "Por un momento todo se volvió negro. Y luego, como un destello."))
    g.fade("Whiteout", time=1, keep_ui=True)
    g.bg(bedside, time=1)
    g.melody(gen.MELODY_MYSTERY)
    g.art(glimpse_art, time=1)
    g.react(T("Незнакомец улыбнулся.", "The stranger smiled.", "El desconocido sonrió."), "Emoji", icon="Happy")
    g.mind(T("Я знаю, что видела его. И он знает, что я видела.", "I know I saw him. And he knows I saw.",
             "Sé que lo vi. Y él sabe que lo vi."), "Determination")
    g.ambience()
    g.effect_sound(gen.EFFECT_WHOOSH)
    g.finish(school, bonus=4)
    g.end()

    # ---- chapter 1: the Old Forest ----------------------------------------------------------------------
    ch = book.new_chapter(1)
    g = ch.graph()
    g.start()
    # the sponsors' break that opens the chapter: go on at once, or watch their video for a crystal bonus
    g.advert("AdSponsorsPopUp")
    g.bg(street, time=2)
    g.melody(gen.MELODY_MYSTERY)
    g.panorama("LeftToRight", end=0)
    g.story(T("Закат заливал улицы [TOWN] медью. До Старого леса было полчаса пешком.",
              "The sunset poured copper over the streets of [TOWN]. The Old Forest was half an hour's walk away.",
              "El atardecer bañaba de cobre las calles de [TOWN]. El Bosque Viejo estaba a media hora a pie."))
    g.silent(kai, outline=True)
    g.mind(T("Кто-то идёт за мной от самой школы...", "Someone has been following me all the way from school...",
             "Alguien me sigue desde la escuela..."), "Fear")
    g.npc(kai, T("Не бойся. Я Кай. И я знаю, что у тебя в кармане.",
                 "Don't be scared. I'm Kai. And I know what's in your pocket.",
                 "No tengas miedo. Soy Kai. Y sé lo que llevas en el bolsillo."), "HaughtySmile",
          alt=T("Незнакомец", "Stranger", "Desconocido"), mono="StartMonologue")
    g.npc(kai, T("Врата ищу не только я. Пойдём вместе — так безопаснее.",
                 "I'm not the only one looking for the gate. Let's go together — it's safer.",
                 "No soy el único que busca la puerta. Vamos juntos, es más seguro."), "Grin", mono="EndMonologue")
    q = g.ask_timed(T("Решать надо быстро!", "I have to decide fast!", "¡Tengo que decidir rápido!"),
                    [A("Free", T("Ладно, идём вместе", "Fine, let's go together", "Vale, vamos juntos")),
                     A("McStatCheck", T("Ты мне не нужен", "I don't need you", "No te necesito"), price=1,
                       stat=courage),
                     A("Free", T("Молча уйти", "Walk away in silence", "Irme sin decir nada"))], picked=2,
                    emotion="Fear")
    g.branch(q, "Answers 0")
    g.trigger(trusted_kai, 1)
    g.stat(kai, 1)
    together = g.cursor
    g.branch(q, "Answers 1")
    g.npc(kai, T("Смелая. Ну, как знаешь.", "A brave one. Suit yourself.", "Qué valiente. Como quieras."),
          "Smile")
    g.stat(courage, 1)
    alone = g.cursor
    g.branch(q, "Answers 2")
    g.stat(kai, -1)
    g.join(together, alone, g.cursor)
    check = g.stat_check(courage, 1)
    g.at((check, "more"), (check, "equal"))
    g.mind(T("Сердце колотится, но я не отступлю.", "My heart is pounding, but I won't back down.",
             "El corazón me late con fuerza, pero no retrocederé."), "Determination")
    bold = g.cursor
    g.branch(check, "less")
    g.mind(T("Мне страшно... Но бабушка в меня верила.", "I'm scared... But Grandma believed in me.",
             "Tengo miedo... Pero la abuela creía en mí."), "Sad")
    g.join(bold, g.cursor)
    g.empty()
    g.npc(mira, T("[MC], подожди! Я с тобой. Только переоденься — в лесу сыро.",
                  "[MC], wait! I'm coming with you. Just change your clothes — it's damp in the forest.",
                  "¡[MC], espera! Voy contigo. Pero cámbiate de ropa, en el bosque hay humedad."), "WideSmile")
    g.customize("Player", section=1, section_name="forest", dress=True, accessories=True)
    outfit = g.outfit("Dress")
    g.at((outfit, "free"), (outfit, "money"))
    g.npc(mira, T("Удобно и тепло. Отличный выбор!", "Cosy and warm. Great choice!", "Cómodo y calentito. ¡Buena "
                                                                                     "elección!"), "Smile")
    plain = g.cursor
    g.branch(outfit, "crystal")
    g.npc(mira, T("Ого, какая ты нарядная! Лес будет в восторге.", "Wow, look how smart you are! The forest will "
                                                                  "be delighted.",
                  "¡Vaya, qué elegante! El bosque estará encantado."), "Delight")
    g.join(plain, g.cursor)
    g.subend()

    g = ch.graph()
    g.substart()
    g.bg(forest, time=2)
    g.ambience(gen.AMBIENCE_FOREST)
    g.story(T("Старый лес встретил их тишиной. Даже птицы смолкли.", "The Old Forest met them with silence. Even "
                                                                   "the birds fell quiet.",
              "El Bosque Viejo los recibió en silencio. Hasta los pájaros callaron."))
    g.special("ScreenShake", 1)
    g.mc(T("Что это было?!", "What was that?!", "¡¿Qué ha sido eso?!"), "Fear")
    g.mind(T("Плащ, янтарные глаза... Это же незнакомец со школьного крыльца!",
             "The cloak, the amber eyes... It's the stranger from the school steps!",
             "La capa, los ojos de ámbar... ¡Es el desconocido de la escalinata de la escuela!"), "Surprise")
    g.npc(yan, T("Вы слишком громко думаете о вратах. Вас слышно за версту.",
                 "You think about the gate too loudly. You can be heard a mile away.",
                 "Pensáis en la puerta demasiado alto. Se os oye a una legua."), "Normal",
          alt=T("Юноша в плаще", "Young man in a cloak", "Joven con capa"), mono="StartMonologue")
    g.npc(yan, T("Я Ян, хранитель этой тропы. Постой... Дай мне тебя рассмотреть.",
                 "I'm Yan, the keeper of this path. Wait... Let me take a look at you.",
                 "Soy Yan, el guardián de este sendero. Espera... Déjame mirarte."), "Smile", mono="EndMonologue")
    g.customize("Npc", section=yan.id, section_name="yan", additional=0, additional_name="vest_and_tie")
    g.empty()
    g.npc(yan, T("Да, глаза бабушкины. Значит, врата ждали именно тебя.",
                 "Yes, you have your grandmother's eyes. So the gate has been waiting for you.",
                 "Sí, tienes los ojos de tu abuela. Así que la puerta te esperaba a ti."), "Smile")
    g.art(meeting_art)
    q = g.ask_all(T("Столько вопросов... С чего начать?", "So many questions... Where do I start?",
                    "Tantas preguntas... ¿Por dónde empiezo?"),
                  [A("Free", T("Что такое Янтарные врата?", "What is the Amber Gate?", "¿Qué es la Puerta de "
                                                                                      "Ámbar?")),
                   A("Free", T("Откуда ты знал бабушку?", "How did you know my grandmother?", "¿De qué conocías a "
                                                                                              "mi abuela?")),
                   A("Free", T("Зачем врата Каю?", "Why does Kai want the gate?", "¿Para qué quiere Kai la "
                                                                                "puerta?"))],
                  "C_AskTheKeeper", "Thoughtfulness")
    g.branch(q, "Answers 0")
    g.npc(yan, T("Это дверь между нашим миром и Янтарным краем, где время течёт как мёд.",
                 "It's a door between our world and the Amber Land, where time flows like honey.",
                 "Es una puerta entre nuestro mundo y la Tierra de Ámbar, donde el tiempo fluye como la miel."))
    g.knowledge(gate_lore, popup=True, open_entry=True)
    g.teleport(read_all=q)
    g.branch(q, "Answers 1")
    g.npc(yan, T("В юности она помогла хранителям закрыть врата, когда их пытались взломать.",
                 "When she was young, she helped the keepers close the gate when someone tried to break it open.",
                 "De joven ayudó a los guardianes a cerrar la puerta cuando alguien intentó forzarla."), "Sad")
    g.knowledge(gate_lore, popup=False, open_entry=False, entries=[0])
    g.stat(yan, 1)
    back_to(g, q)
    g.branch(q, "Answers 2")
    g.npc(yan, T("Его семья когда-то владела ключом. Он считает, что ключ по праву его.",
                 "His family once owned the key. He believes it is rightfully his.",
                 "Su familia fue dueña de la llave. Cree que le pertenece por derecho."), "Displeased")
    g.knowledge(gate_lore, popup=False, open_entry=False, entries=[1])
    back_to(g, q)
    g.branch(q, "defaultExit")
    told = g.trigger_branch(mira_knows, [1, 2])
    g.branch(told, "Values 0")
    g.npc(mira, T("Вот это да... Значит, письмо не врало!", "Wow... So the letter wasn't lying!",
                  "¡Vaya!... ¡Así que la carta no mentía!"), "Surprise", left=True)
    a = g.cursor
    g.branch(told, "Values 1")
    g.npc(mira, T("Я поклялась молчать — и буду молчать. Но это невероятно!",
                  "I swore to keep quiet — and I will. But this is incredible!",
                  "Juré guardar silencio, y lo guardaré. ¡Pero esto es increíble!"), "Delight", left=True)
    b = g.cursor
    g.branch(told, "defaultExit")
    g.npc(mira, T("Так вот что ты от меня скрывала!", "So this is what you were hiding from me!",
                  "¡Así que esto es lo que me ocultabas!"), "Angry", left=True)
    g.join(a, b, g.cursor)
    g.empty()
    q = g.ask_npc(yan, T("Врата откроются завтра на закате. Чем ты докажешь, что готова?",
                         "The gate opens tomorrow at sunset. How will you prove you're ready?",
                         "La puerta se abrirá mañana al atardecer. ¿Cómo demostrarás que estás preparada?"),
                  [A("InventoryCheck", T("Показать бабушкин ключ", "Show Grandma's key", "Mostrar la llave de la "
                                                                                         "abuela"), price=1,
                     stat=key.id),
                   A("CnpcStatCheck", T("Попросить его поверить мне", "Ask him to trust me", "Pedirle que confíe "
                                                                                             "en mí"), price=1,
                     stat=yan.id),
                   A("Crystal", T("Отдать ему янтарную бусину из шкатулки", "Give him the amber bead from the box",
                                  "Darle la cuenta de ámbar del cofre"), price=15),
                   A("Free", T("Просто сказать: «Я готова»", "Just say: “I'm ready”", "Decir simplemente: «Estoy "
                                                                                      "preparada»"))],
                  "Determination")
    g.branch(q, "Answers 0")
    g.npc(yan, T("Ключ признал тебя — видишь, он светится в твоих руках.",
                 "The key has recognised you — see, it glows in your hands.",
                 "La llave te ha reconocido: mira cómo brilla en tus manos."), "Delight")
    p0 = g.cursor
    g.branch(q, "Answers 1")
    g.npc(yan, T("Я тебе верю. Не знаю почему, но верю.", "I believe you. I don't know why, but I do.",
                 "Te creo. No sé por qué, pero te creo."), "Flirt")
    g.stat(yan, 1)
    p1 = g.cursor
    g.branch(q, "Answers 2")
    g.npc(yan, T("Янтарь из-за врат! Откуда... Хорошо, этого достаточно.",
                 "Amber from beyond the gate! Where did... All right, that's enough.",
                 "¡Ámbar del otro lado de la puerta! ¿De dónde...? Bien, es suficiente."), "Surprise")
    p2 = g.cursor
    g.branch(q, "Answers 3")
    g.npc(yan, T("Слова — это только слова. Но пусть будет так.", "Words are only words. But so be it.",
                 "Las palabras son solo palabras. Pero que así sea."), "Doubt")
    g.join(p0, p1, p2, g.cursor)
    has_key = g.item_check(key, 1)
    g.branch(has_key, "positive")
    g.npc(yan, T("Береги ключ. Без него врата не откроются. И возьми вот это.",
                 "Guard the key. Without it, the gate won't open. And take this.",
                 "Cuida la llave. Sin ella, la puerta no se abrirá. Y toma esto."))
    kept = g.cursor
    g.branch(has_key, "negative")
    g.npc(yan, T("У тебя нет ключа? Тогда тебе поможет амулет. Держи и это.",
                 "You don't have the key? Then the amulet will help you. Take this as well.",
                 "¿No tienes la llave? Entonces te ayudará el amuleto. Toma también esto."), "Thoughtfulness")
    g.join(kept, g.cursor)
    gift = g.give((potion, 1))
    g.branch(gift, "itemsGot 0")
    g.currency("Crystal", 5)
    g.empty()
    g.story(T("Ян вложил ей в ладонь пять тёплых янтарных кристаллов. «На дорогу», — сказал он и исчез среди "
              "деревьев.",
              "Yan pressed five warm amber crystals into her palm. “For the road,” he said, and vanished among the "
              "trees.",
              "Yan le puso en la palma cinco cálidos cristales de ámbar. «Para el camino», dijo, y desapareció "
              "entre los árboles."))
    g.ambience(None)
    g.finish(forest, bonus=5)
    g.end()

    # ---- chapter 2: the Amber Gate ----------------------------------------------------------------------
    ch = book.new_chapter(2)
    g = ch.graph()
    g.start()
    g.safe()
    g.effect_background("Blackout", time=1)
    g.textbg(T("На следующий день", "The next day", "Al día siguiente"),
             T("Закат. Старый лес. Последний шанс.", "Sunset. The Old Forest. The last chance.",
               "Atardecer. El Bosque Viejo. La última oportunidad."),
             T("Янтарные врата ждут", "The Amber Gate is waiting", "La Puerta de Ámbar espera"), night)
    g.fade("Whiteout", 1)
    g.mc(T("Мира, смотри! Между деревьями свет!", "Mira, look! There's light between the trees!",
           "¡Mira, fíjate! ¡Hay luz entre los árboles!"), "Surprise")
    g.npc(mira, T("Это они... Врата! [MC], тебе нужно что-то праздничное — это же событие века!",
                  "It's the gate! [MC], you need something festive — this is the event of the century!",
                  "¡Es la puerta! [MC], necesitas algo de fiesta: ¡es el acontecimiento del siglo!"), "Delight")
    g.customize("Event", section=festival, section_name="gate_festival", dress=True, hair=True)
    g.wear_event("Accessories", festival, "gate_festival")
    g.wardrobe_gift("Dresses", uniform)
    g.empty()
    g.story(T("В гардеробе [MC] появилась новая вещь — подарок Миры.",
              "A new item appeared in [MC]'s wardrobe — a gift from Mira.",
              "Apareció una prenda nueva en el armario de [MC]: un regalo de Mira."))
    g.npc(mira, T("Ты сияешь ярче врат!", "You shine brighter than the gate!", "¡Brillas más que la puerta!"),
          "WideSmile")
    g.subend()

    g = ch.graph()
    g.substart()
    g.move(6, ratio=1)
    g.effect_sound(gen.EFFECT_WHOOSH)
    g.npc(mentor, T("Я так и знал, что найду тебя здесь.", "I knew I'd find you here.", "Sabía que te encontraría "
                                                                                          "aquí."), "Smile",
          left=True, mono="StartMonologue")
    g.npc(mentor, T("У врат есть страж-загадка. Ответь верно — и путь откроется.",
                    "The gate has a riddle for a guard. Answer correctly and the way will open.",
                    "La puerta tiene un acertijo por guardián. Responde bien y se abrirá el camino."),
          "Thoughtfulness", left=True, mono="EndMonologue")
    riddle = g.ask_cycle(T("«Что нельзя удержать в руках, но можно потерять?» — звенит голос врат.",
                           "“What can't be held in your hands, yet can be lost?” the voice of the gate rings out.",
                           "«¿Qué no se puede sostener en las manos, pero se puede perder?», resuena la voz de la "
                           "puerta."),
                         [A("Free", T("Ключ", "A key", "Una llave")),
                          A("Free", T("Тень", "A shadow", "Una sombra")),
                          A("Free", T("Время", "Time", "El tiempo"))], picked=2, name="C_GateRiddle",
                         emotion="Thoughtfulness")
    g.at((riddle, "Answers 0"), (riddle, "Answers 1"))
    g.story(T("Врата молчат. Ответ неверный.", "The gate is silent. Wrong answer.",
              "La puerta guarda silencio. Respuesta incorrecta."))
    g.teleport(cycle=riddle)
    g.branch(riddle, "Answers 2")
    g.story(T("«Время», — сказала [MC]. Врата отозвались долгим низким звоном.",
              "“Time,” said [MC]. The gate answered with a long, low chime.",
              "—El tiempo —dijo [MC]. La puerta respondió con un tañido largo y grave."))
    g.trigger(riddle_solved, 1)
    g.npc(kai, T("Браво. А теперь отдай ключ мне.", "Bravo. Now give the key to me.", "Bravo. Y ahora dame la "
                                                                                    "llave."), "EvilSmile")
    bargain = g.ask_rising(T("Кай не отступит. Как с ним договориться?", "Kai won't back down. How do I deal with "
                                                                        "him?",
                             "Kai no se rendirá. ¿Cómo trato con él?"),
                           [A("Free", T("Пообещать ему место у врат", "Promise him a place by the gate",
                                        "Prometerle un sitio junto a la puerta")),
                            A("Free", T("Напомнить о его семье", "Remind him of his family",
                                        "Recordarle a su familia")),
                            A("Free", T("Пройти мимо", "Walk past him", "Pasar de largo"))], picked=2, step=5,
                           name="C_BargainWithKai", emotion="Doubt")
    g.branch(bargain, "Answers 0")
    g.npc(kai, T("Место? Мне нужен не угол у порога.", "A place? I don't want a corner by the door.",
                 "¿Un sitio? No quiero un rincón junto al umbral."), "Contempt")
    again = g.teleport(rising=bargain)
    g.branch(bargain, "Answers 1")
    g.npc(kai, T("Моя семья... потеряла всё из-за этих врат.", "My family... lost everything because of this "
                                                               "gate.",
                 "Mi familia... lo perdió todo por culpa de esta puerta."), "Sad")
    g.stat(kai, 1)
    back_to(g, again)
    g.branch(bargain, "Answers 2")
    forks = g.trigger_forks([[(trusted_kai, 1)], [(took_amulet, 1), (mentor_saw_key, 0)]])
    g.branch(forks, "Values 0")
    g.npc(kai, T("Ты поверила мне тогда, у школы. Ладно. Иди первой.",
                 "You trusted me back then, by the school. All right. You go first.",
                 "Confiaste en mí aquella vez, junto a la escuela. Vale. Ve tú primero."), "Regret")
    f0 = g.cursor
    g.branch(forks, "Values 1")
    g.npc(mentor, T("Кай, довольно. Амулет уже выбрал её, а я тому свидетель.",
                    "Kai, that's enough. The amulet has already chosen her, and I am a witness to it.",
                    "Kai, basta. El amuleto ya la ha elegido, y yo soy testigo."), "Determination", left=True)
    f1 = g.cursor
    g.branch(forks, "defaultExit")
    g.npc(kai, T("Ладно. Но я буду рядом.", "Fine. But I'll be close by.", "Vale. Pero estaré cerca."),
          "Displeased")
    g.join(f0, f1, g.cursor)
    compare = g.compare(courage, curiosity)
    g.branch(compare, "Values 0")
    g.mind(T("Страх остался позади. Я готова.", "The fear is behind me. I'm ready.",
             "El miedo ha quedado atrás. Estoy lista."), "Determination")
    c0 = g.cursor
    g.branch(compare, "Values 1")
    g.mind(T("Что же там, по ту сторону? Я должна увидеть!", "What's on the other side? I have to see!",
             "¿Qué habrá al otro lado? ¡Tengo que verlo!"), "Delight")
    c1 = g.cursor
    g.branch(compare, "balanced")
    g.mind(T("Немного страшно, немного любопытно. Как раз то, что нужно.",
             "A little scary, a little curious. Just right.",
             "Un poco de miedo, un poco de curiosidad. Justo lo necesario."), "Smile")
    g.join(c0, c1, g.cursor)
    g.advert("OnlyAd")
    g.safe()
    g.subend()

    g = ch.graph()
    g.substart()
    g.bg(shore, time=4, effect="Whiteout")
    g.ambience(gen.AMBIENCE_SEA)
    g.melody(gen.MELODY_CALM)
    lock = g.item_check(key, 1)
    g.branch(lock, "positive")
    g.take(key, 1)
    g.empty()
    g.story(T("Ключ растаял в замке, как капля мёда. Врата распахнулись.",
              "The key melted in the lock like a drop of honey. The gate swung open.",
              "La llave se derritió en la cerradura como una gota de miel. La puerta se abrió de par en par."))
    opened = g.cursor
    g.branch(lock, "negative")
    g.story(T("Амулет вспыхнул зелёным, и врата распахнулись сами.",
              "The amulet flared green, and the gate swung open by itself.",
              "El amuleto destelló en verde y la puerta se abrió sola."))
    g.join(opened, g.cursor)
    g.blur(True)
    g.story(T("За вратами шумело море под полуденным солнцем, хотя в [TOWN] давно стемнело.",
              "Beyond the gate the sea roared under the noon sun, though night had long since fallen in [TOWN].",
              "Tras la puerta rugía el mar bajo el sol del mediodía, aunque en [TOWN] ya era de noche hacía rato."))
    g.blur(False)
    g.npc(yan, T("Добро пожаловать в Янтарный край. Здесь я выгляжу немного иначе.",
                 "Welcome to the Amber Land. Here I look a little different.",
                 "Bienvenida a la Tierra de Ámbar. Aquí tengo un aspecto algo distinto."), "Smile", dress=1,
          accessory=2)
    lang = g.language(["Rus", "Eng", "Esp"])
    heard = []
    for i, (ru, en, es) in enumerate([("по-русски", "in Russian", "en ruso"),
                                      ("по-английски", "in English", "en inglés"),
                                      ("по-испански", "in Spanish", "en español")]):
        g.branch(lang, f"Values {i}")
        if i == 1:
            g.at((lang, "Values 1"), (lang, "defaultExit"))
        g.npc(yan, T(f"Здесь каждый слышит родную речь. Ты ведь слышишь меня {ru}?",
                     f"Here everyone hears their mother tongue. You hear me {en}, don't you?",
                     f"Aquí cada uno oye su lengua materna. Me oyes {es}, ¿verdad?"), "Smile", dress=1, accessory=2)
        heard += g.cursor
    g.join(heard)
    g.empty()
    q = g.ask(T("Что же ему ответить?", "What should I tell him?", "¿Qué le digo?"),
              [A("Free", T("Слышу. И мне здесь нравится.", "I do. And I like it here.", "Sí. Y me gusta estar "
                                                                                        "aquí.")),
               A("Crystal", T("Попросить показать Янтарный город", "Ask him to show me the Amber City",
                              "Pedirle que me enseñe la Ciudad de Ámbar"), price=20),
               A("CnpcStatCheck", T("Взять его за руку", "Take his hand", "Tomarle de la mano"), price=2,
                 stat=yan.id),
               A("InventoryCheck", T("Выпить лесное зелье", "Drink the forest potion", "Beber la poción del "
                                                                                      "bosque"), price=1,
                 stat=potion.id)], "Smile")
    g.branch(q, "Answers 0")
    g.npc(yan, T("Тогда приходи ещё. Теперь врата будут открываться для тебя.",
                 "Then come again. From now on the gate will open for you.",
                 "Entonces vuelve cuando quieras. A partir de ahora la puerta se abrirá para ti."), "Smile", dress=1,
          accessory=2)
    e0 = g.cursor
    g.branch(q, "Answers 1")
    g.art(balcony_art)
    g.story(T("С высокого балкона Янтарный город казался россыпью огней.",
              "From a high balcony, the Amber City looked like a scattering of lights.",
              "Desde un balcón alto, la Ciudad de Ámbar parecía un puñado de luces."))
    e1 = g.cursor
    g.branch(q, "Answers 2")
    g.npc(yan, T("Твоя ладонь тёплая, как янтарь на солнце.", "Your hand is warm, like amber in the sun.",
                 "Tu mano está cálida, como el ámbar al sol."), "Flirt", dress=1, accessory=2)
    g.stat(yan, 2)
    e2 = g.cursor
    g.branch(q, "Answers 3")
    g.take(potion, 1)
    g.empty()
    g.mind(T("Зелье пахнет мёдом и грозой. Теперь я понимаю шёпот деревьев!",
             "The potion smells of honey and thunderstorms. Now I understand the whispering of the trees!",
             "La poción huele a miel y a tormenta. ¡Ahora entiendo el susurro de los árboles!"), "Delight")
    g.stat(curiosity, 1)
    g.join(e0, e1, e2, g.cursor)
    g.empty_answer()
    g.achievement("AmberSecretPath", show=True)
    g.empty()
    g.story(T("Когда [MC] вернулась домой, праздничный наряд снова стал обычной одеждой. Но ощущение чуда "
              "осталось.",
              "When [MC] got home, the festive outfit turned back into ordinary clothes. But the sense of wonder "
              "remained.",
              "Cuando [MC] volvió a casa, el traje de fiesta volvió a ser ropa corriente. Pero la sensación de "
              "maravilla permaneció."))
    g.wear_own("Dresses", festival, "gate_festival")
    g.wear_own("Hair", festival, "gate_festival")
    g.wear_own("Accessories", festival, "gate_festival")
    g.bg(room, time=2)
    g.mc(T("Дома всё как прежде. Только я уже другая.", "Everything at home is as before. Only I am different now.",
           "En casa todo sigue igual. Solo yo soy distinta."), "Smile")
    g.customize("Player", section=2, section_name="home", hair=True, accessories=True)
    g.empty()
    g.mind(T("Бабушка, у меня получилось.", "Grandma, I did it.", "Abuela, lo conseguí."), "TearsSmile")
    g.knowledge(amber_map, popup=True, open_entry=True, entries=[0])
    g.finish(room, bonus=10)
    g.end()

    # ---- catalogue asset and defaults -------------------------------------------------------------------
    shop = {
        "hairs": [gen.main_hair(0, "long_straight", 0), gen.main_hair(1, "bob", 1, rarity="Unusual",
                                                                      currency="Crystal"),
                  gen.main_hair(2, "side_ponytail", 2), gen.main_hair(3, "curls", 3, rarity="Rare",
                                                                      currency="Crystal")],
        "dresses": [gen.dress("coral_tshirt", 0, K["main_dress"][0]),
                    gen.dress("lavender_hoodie", 1, K["main_dress"][3], rarity="Unusual", currency="Crystal"),
                    gen.dress("summer_dress", 2, K["main_dress"][2]),
                    gen.dress("school_uniform", 3, K["main_dress"][1], rarity="Rare", currency="Crystal")],
        "accessories": [gen.accessory("none", 0, gen.NO_ACCESSORY, "FrontLayer", "none"),
                        gen.accessory("round_glasses", 1, K["main_accessory"][0], "FrontLayer", "glasses",
                                      rarity="Unusual", currency="Crystal"),
                        gen.accessory("gem_necklace", 2, K["main_accessory"][1], "AboveClothes", "necklace",
                                      rarity="Rare", currency="Crystal"),
                        gen.accessory("red_bow", 3, K["main_accessory"][2], "FrontLayer", "bow")],
    }
    hero = T("Лина", "Lina", "Lina")
    record = gen.book_record(
        book, T("Янтарные врата", "Amber Gate", "La Puerta de Ámbar"),
        T("Бабушка оставила Лине письмо, ключ и тайну: раз в сто лет за Старым лесом открываются Янтарные врата. "
          "До заката осталось три дня.",
          "Grandma left Lina a letter, a key and a secret: once in a hundred years the Amber Gate opens beyond the "
          "Old Forest. Sunset is three days away.",
          "La abuela le dejó a Lina una carta, una llave y un secreto: una vez cada cien años, más allá del Bosque "
          "Viejo, se abre la Puerta de Ámbar. Faltan tres días para el atardecer."),
        [T("Фэнтези", "Fantasy", "Fantasía"), T("Тайна", "Mystery", "Misterio")],
        [(K["cover_amber_gate"], [("1", T("Письмо бабушки", "Grandma's Letter", "La carta de la abuela"), 0,
                                   K["chapter_room"]),
                                  ("2", T("Старый лес", "The Old Forest", "El Bosque Viejo"), 1,
                                   K["chapter_forest"])]),
         (K["cover_amber_gate_1"], [("3", T("Янтарные врата", "Amber Gate", "La Puerta de Ámbar"), 2,
                                     K["chapter_night_sky"])])],
        [(hero, K["portrait_main"], 0), (mira.name, K["portrait_friend"], 0),
         (mentor.name, K["portrait_mentor"], 0), (kai.name, K["portrait_rival"], 1),
         (yan.name, K["portrait_companion"], 1)],
        [T("Янтарь — это окаменевшая смола древних деревьев.", "Amber is the fossilised resin of ancient trees.",
           "El ámbar es la resina fosilizada de árboles antiguos."),
         T("В капле янтаря может застыть насекомое возрастом в миллионы лет.",
           "A drop of amber can hold an insect millions of years old.",
           "En una gota de ámbar puede quedar atrapado un insecto de millones de años.")],
        hero, [("[MC]", hero)], "Both", "Both",
        others=[("[TOWN]", T("Ясноград", "Clearfield", "Clarovalle"))],
        character_stats=[("mira", T("Дружба с Мирой", "Friendship with Mira", "Amistad con Mira"),
                          T("Растёт, когда ты ей доверяешь.", "Grows when you trust her.", "Crece cuando confías en "
                                                                                           "ella."),
                          K["icon_heart"], K["portrait_friend"], 0)])
    default = gen.default_book_data(book, "2|2|3")
    gen.write_book(book, record, shop, default)
