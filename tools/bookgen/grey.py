# "Grey Tide" (id "grey"): a lighthouse, a tide that brings things back, and a stranger who remembers nothing.
from graph import T, A


def back_to(g, node):
    for src, port in g.cursor:
        g.link(src, port, node)
    g.cursor = []


def build(gen):
    K = gen.K
    book = gen.Book("grey", "Grey Tide", 3)

    intuition = book.stat("intuition", T("Чутьё", "Intuition", "Intuición"),
                          T("Подсказывает, когда море что-то скрывает.", "Tells you when the sea is hiding "
                                                                          "something.",
                            "Te avisa cuando el mar esconde algo."), K["icon_star"])
    resolve = book.stat("resolve", T("Стойкость", "Resolve", "Firmeza"),
                        T("Помогает выстоять, когда поднимается прилив.", "Helps you hold on when the tide rises.",
                          "Te ayuda a resistir cuando sube la marea."), K["icon_achievement"])

    tikhon = book.plain_npc(0, T("Дядя Тихон", "Uncle Tikhon", "Tío Tijón"), "mentor", "Friend",
                            T("Смотритель маяка", "Lighthouse keeper", "Farero"),
                            T("Двадцать лет зажигает маяк над гаванью. Молчит о прошлом.",
                              "He has lit the lighthouse above the harbour for twenty years. He says nothing "
                              "about the past.",
                              "Lleva veinte años encendiendo el faro del puerto. No habla del pasado."))
    asya = book.plain_npc(0, T("Ася", "Asya", "Asya"), "friend", "Friend",
                          T("Библиотекарь", "Librarian", "Bibliotecaria"),
                          T("Знает каждую полку старой мореходной школы и каждую сплетню в гавани.",
                            "Knows every shelf of the old naval school and every piece of gossip in the harbour.",
                            "Conoce cada estante de la vieja escuela náutica y cada chisme del puerto."))
    mark = book.plain_npc(1, T("Марк", "Mark", "Mark"), "rival", "Friend",
                          T("Лодочник", "Boatman", "Barquero"),
                          T("Возит туристов и всё, что попросят. За деньги, разумеется.",
                            "Ferries tourists and anything else you ask. For money, of course.",
                            "Lleva turistas y lo que le pidan. Por dinero, claro."))
    leo = book.companion(1, T("Лео", "Leo", "Leo"), "Friend",
                         T("Человек из прилива", "The man from the tide", "El hombre de la marea"),
                         T("Серый прилив вынес его на берег. Он помнит только свет маяка и детский смех.",
                           "The grey tide washed him ashore. He remembers only the lighthouse beam and a child's "
                           "laughter.",
                           "La marea gris lo arrojó a la orilla. Solo recuerda la luz del faro y la risa de una "
                           "niña."))

    shore = book.background(0, "sea_shore", K["bg_sea_shore_wide"], "Wide")
    room = book.background(0, "room", K["bg_room_short"], "Short")
    harbour = book.background(1, "city_street", K["bg_city_street_quadro"], "Quadro")
    library = book.background(1, "school_hall", K["bg_school_hall_short"], "Short")
    night = book.background(2, "night_sky", K["bg_night_sky_wide"], "Wide")
    beach = book.background(2, "sea_shore_close", K["bg_sea_shore_quadro"], "Quadro")

    gallery_art = book.art(0, "balcony_evening", [
        {"sprite": [K["art_balcony_evening_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_balcony_evening_player"], "sortingOrder": 1, "info": 0, "type": "Player"}])
    log_art = book.art(1, "candle_letter", [
        {"sprite": [K["art_candle_letter_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_candle_letter_player"], "sortingOrder": 1, "info": 0, "type": "Player"}])
    walk_art = book.art(2, "forest_meeting", [
        {"sprite": [K["art_forest_meeting_base"]], "sortingOrder": 0, "info": 0, "type": "None"},
        {"sprite": K["art_forest_meeting_player"], "sortingOrder": 1, "info": 0, "type": "Player"},
        {"sprite": K["art_forest_meeting_npc"], "sortingOrder": 2, "info": leo.id, "type": "Npc"}])

    asked_tide = book.trigger(0, "asked_about_tide")
    night_walk = book.trigger(0, "night_walk")
    father_secret = book.trigger(0, "father_secret")
    owes_mark = book.trigger(1, "owes_mark")
    truth_told = book.trigger(2, "truth_told")

    bottle_letter = book.item(0, "bottle_letter", K["item_letter"],
                              T("Письмо из бутылки", "Letter from a bottle", "Carta de una botella"),
                              T("Без адреса", "No address", "Sin dirección"),
                              T("Конверт с красной печатью, вынесенный прошлым приливом. Почерк похож на Асин.",
                                "An envelope with a red seal, washed up by last year's tide. The handwriting "
                                "looks like Asya's.",
                                "Un sobre con un sello rojo que trajo la marea del año pasado. La letra se parece "
                                "a la de Asya."),
                              T("Взять письмо", "Take the letter", "Tomar la carta"))
    sea_amulet = book.item(0, "sea_amulet", K["item_amulet"],
                           T("Амулет из морского стекла", "Sea-glass amulet", "Amuleto de vidrio marino"),
                           T("Подарок дяди", "A gift from Uncle", "Un regalo del tío"),
                           T("Зелёное стекло в золотой оправе. Холодное, как вода в прилив.",
                             "Green glass in a golden setting. Cold as the water at high tide.",
                             "Cristal verde engastado en oro. Frío como el agua en marea alta."),
                           T("Надеть амулет", "Put on the amulet", "Ponerse el amuleto"), stat_id=intuition,
                           stat_value=1)

    tide_notes = book.knowledge(0, "grey_tide", K["knowledge_scroll"], K["knowledge_scroll_icon"],
                                T("Серый прилив", "The grey tide", "La marea gris"),
                                T("Раз в год", "Once a year", "Una vez al año"),
                                T("Раз в год море у гавани становится серым, как олово, и выносит на берег то, "
                                  "что когда-то забрало.",
                                  "Once a year the sea off the harbour turns grey as tin and washes ashore what it "
                                  "once took.",
                                  "Una vez al año el mar del puerto se vuelve gris como el estaño y devuelve a la "
                                  "orilla lo que un día se llevó."),
                                T("Новая запись: серый прилив", "New entry: the grey tide",
                                  "Nueva entrada: la marea gris"),
                                T("Запомнить", "Remember", "Recordar"))
    chart = book.knowledge(1, "current_chart", K["knowledge_map"], K["knowledge_map_icon"],
                           T("Карта течений", "Chart of currents", "Mapa de corrientes"),
                           T("Из судового журнала", "From the ship's log", "Del cuaderno de bitácora"),
                           T("Старая карта течений. Одно из них ведёт от маяка прямо за горизонт.",
                             "An old chart of currents. One of them leads from the lighthouse straight over the "
                             "horizon.",
                             "Un viejo mapa de corrientes. Una de ellas va desde el faro directamente más allá del "
                             "horizonte."),
                           T("Новая запись: карта течений", "New entry: chart of currents",
                             "Nueva entrada: mapa de corrientes"),
                           T("Сохранить", "Keep it", "Guardarlo"),
                           [(T("Запись в журнале", "The log entry", "La anotación"),
                             T("«Серый прилив. Спасён один человек. Назвался Лео». Двадцать лет назад.",
                               "“Grey tide. One man rescued. Called himself Leo.” Twenty years ago.",
                               "«Marea gris. Un hombre rescatado. Dijo llamarse Leo». Hace veinte años.")),
                            (T("Подпись", "The signature", "La firma"),
                             T("Журнал вёл дядя Тихон. Его подпись стоит под каждой записью.",
                               "Uncle Tikhon kept the log. His signature is under every entry.",
                               "El tío Tijón llevaba el cuaderno. Su firma está bajo cada anotación."))])
    sea_glass = book.knowledge(2, "sea_glass", K["knowledge_rune_stone"], K["knowledge_rune_stone_icon"],
                               T("Морское стекло", "Sea glass", "Vidrio marino"),
                               T("Память моря", "The sea's memory", "La memoria del mar"),
                               T("Камни из серого прилива светятся, если рядом тот, кого море вернуло.",
                                 "Stones from the grey tide glow when someone the sea gave back is near.",
                                 "Las piedras de la marea gris brillan cuando está cerca alguien a quien el mar "
                                 "devolvió."),
                               T("Новая запись: морское стекло", "New entry: sea glass",
                                 "Nueva entrada: vidrio marino"),
                               T("Запомнить", "Remember", "Recordar"))

    book.chapter_look(1, "hair", lambda i: gen.main_hair(1, "storm_bob", i, section=1))
    curls = book.chapter_look(1, "hair", lambda i: gen.main_hair(3, "storm_curls", i, section=1, rarity="Special",
                                                                  currency="Crystal"))
    book.chapter_look(1, "accessory", lambda i: gen.accessory("old_glasses", i, K["main_accessory"][0],
                                                              "FrontLayer", "glasses", section=1))
    storm = book.event_set(2, "dress", "storm_night", [
        gen.dress("winter_coat", 0, K["main_event_dress"][1]),
        gen.dress("ball_gown", 1, K["main_event_dress"][0], rarity="Special", currency="Crystal")])
    assert book.event_set(2, "accessory", "storm_night", [
        gen.accessory("sea_glass_crown", 0, K["main_event_accessory"], "FrontLayer", "tiara")]) == storm

    # ---- chapter 0: the lighthouse ----------------------------------------------------------------------
    ch = book.new_chapter(0)
    g = ch.graph()
    g.start()
    g.bg(shore, time=2)
    g.ambience(gen.AMBIENCE_SEA)
    g.melody(gen.MELODY_MYSTERY)
    # the set-up comes before any text: the first text of a chapter scene fixes the player name it shows
    g.setup()
    g.safe()
    g.story(T("Автобус ушёл, и [MC] осталась одна на пустом берегу. Над [HARBOUR] висели серые тучи.",
              "The bus left, and [MC] was alone on the empty shore. Grey clouds hung over [HARBOUR].",
              "El autobús se marchó y [MC] se quedó sola en la playa vacía. Sobre [HARBOUR] colgaban nubes "
              "grises."))
    g.mc(T("Дядя писал, что маяк видно с любой точки берега. Ну и где он?",
           "Uncle wrote that you can see the lighthouse from anywhere on the shore. So where is it?",
           "El tío escribió que el faro se ve desde cualquier punto de la costa. ¿Y dónde está?"), "Displeased")
    g.panorama("RightToLeft", end=0, ratio=1.5)
    g.npc(tikhon, T("[MC]! Выросла — не узнать!", "[MC]! You've grown so much I'd hardly know you!",
                    "¡[MC]! ¡Cuánto has crecido, no te reconocía!"), "Delight", mono="StartMonologue")
    g.npc(tikhon, T("Держи, это тебе. Амулет из морского стекла — на удачу.",
                    "Here, this is for you. A sea-glass amulet — for luck.",
                    "Toma, esto es para ti. Un amuleto de vidrio marino, para la suerte."), "Smile",
          mono="EndMonologue")
    gift = g.give((sea_amulet, 1))
    g.branch(gift, "itemsGot 0")
    g.empty()
    g.npc(tikhon, T("Пойдём скорее. Вечером придёт серый прилив, а в прилив на берегу делать нечего.",
                    "Let's hurry. The grey tide comes in this evening, and there's nothing to do on the shore at "
                    "high tide.",
                    "Vamos, deprisa. Esta tarde llega la marea gris, y con marea no se puede estar en la playa."),
          "Thoughtfulness")
    q = g.ask(T("Серый прилив? Звучит странно.", "The grey tide? Sounds strange.", "¿La marea gris? Suena raro."),
              [A("Free", T("Расспросить дядю о приливе", "Ask Uncle about the tide", "Preguntarle al tío por la "
                                                                                     "marea")),
               A("Crystal", T("Попросить подняться на самый верх маяка", "Ask to climb to the very top of the "
                                                                         "lighthouse",
                              "Pedir subir a lo más alto del faro"), price=10)], "Doubt")
    g.branch(q, "Answers 0")
    g.npc(tikhon, T("Раз в год море становится серым и выносит на берег... разное. Не всё из нашего мира.",
                    "Once a year the sea turns grey and washes things ashore... all sorts of things. Not all of "
                    "them from our world.",
                    "Una vez al año el mar se vuelve gris y arroja a la orilla... cosas. No todas de nuestro "
                    "mundo."), "Thoughtfulness")
    g.knowledge(tide_notes, popup=True, open_entry=True)
    g.trigger(asked_tide, 1)
    asked = g.cursor
    g.branch(q, "Answers 1")
    g.art(gallery_art)
    g.story(T("С галереи маяка был виден весь [HARBOUR] — и серая полоса, ползущая с горизонта.",
              "From the lighthouse gallery all of [HARBOUR] could be seen — and a grey band creeping in from the "
              "horizon.",
              "Desde la galería del faro se veía todo [HARBOUR], y una franja gris que avanzaba desde el "
              "horizonte."))
    g.stat(intuition, 1)
    g.join(asked, g.cursor)
    g.empty()
    g.tip(T("Твои решения меняют характеристики героини. Загляни в инвентарь, чтобы их увидеть.",
            "Your choices change the heroine's stats. Look in the inventory to see them.",
            "Tus decisiones cambian las características de la heroína. Mira el inventario para verlas."),
          header=T("Совет", "Advice", "Consejo"), color=[0.2, 0.45, 0.8, 1.0])
    g.subend()

    g = ch.graph()
    g.substart()
    g.bg(room, time=2)
    g.ambience(None)
    g.effect_sound(gen.EFFECT_DOOR)
    g.npc(asya, T("Привет! Я Ася, из библиотеки. Тихон просил занести тебе книги... и пирог.",
                  "Hi! I'm Asya, from the library. Tikhon asked me to bring you some books... and a pie.",
                  "¡Hola! Soy Asya, de la biblioteca. Tijón me pidió que te trajera unos libros... y una tarta."),
          "Smile")
    g.mc(T("Спасибо! Ася, ты ведь местная. Что выносит серый прилив?",
           "Thanks! Asya, you're local. What does the grey tide wash ashore?",
           "¡Gracias! Asya, tú eres de aquí. ¿Qué trae la marea gris?"))
    q = g.ask_npc(asya, T("В прошлом году — бутылку с письмом без адреса. А ещё говорят, однажды вынесло человека. "
                          "Живого.",
                          "Last year, a bottle with a letter and no address. And they say once it brought in a "
                          "person. Alive.",
                          "El año pasado, una botella con una carta sin dirección. Y dicen que una vez trajo a una "
                          "persona. Viva."),
                  [A("Free", T("Посмеяться", "Laugh it off", "Reírse")),
                   A("Crystal", T("Попросить Асю показать то письмо", "Ask Asya to show you that letter",
                                  "Pedirle a Asya que te enseñe esa carta"), price=10),
                   A("McStatCheck", T("Сказать, что чувствуешь: сегодня будет так же",
                                      "Say you can feel it: tonight will be the same",
                                      "Decir que lo presientes: esta noche pasará lo mismo"), price=1,
                     stat=intuition)], "Thoughtfulness")
    g.branch(q, "Answers 0")
    g.npc(asya, T("Смейся-смейся. Посмотрим, что ты скажешь утром.", "Laugh all you like. We'll see what you say "
                                                                    "in the morning.",
                  "Ríete, ríete. Ya veremos qué dices por la mañana."), "Grin")
    g.stat(asya, -1)
    laughed = g.cursor
    g.branch(q, "Answers 1")
    letter = g.give((bottle_letter, 1))
    g.branch(letter, "itemsGot 0")
    g.show_item(bottle_letter)
    g.npc(asya, T("Забирай. Мне от него не по себе: почерк будто мой.",
                  "Take it. It gives me the creeps — the handwriting looks like mine.",
                  "Quédatela. Me da escalofríos: la letra parece la mía."), "Fear")
    g.stat(asya, 1)
    shown = g.cursor
    g.branch(q, "Answers 2")
    g.npc(asya, T("Ты тоже это чувствуешь? Тогда ночью — на берег. Вместе.",
                  "You feel it too? Then tonight — to the shore. Together.",
                  "¿Tú también lo sientes? Entonces esta noche, a la playa. Juntas."), "Determination")
    g.trigger(night_walk, 1)
    g.stat(asya, 2)
    g.join(laughed, shown, g.cursor)
    g.empty()
    g.react(T("Ася это запомнит.", "Asya will remember that.", "Asya lo recordará."), "NpcStat", stat=asya.id)
    g.npc(tikhon, T("Как стемнеет — ни шагу к воде. Слышишь?", "Once it gets dark — not a step towards the water. "
                                                              "Do you hear me?",
                    "Cuando oscurezca, ni un paso hacia el agua. ¿Me oyes?"), "Angry")
    q = g.ask(T("Дядя явно что-то скрывает.", "Uncle is clearly hiding something.", "Está claro que el tío "
                                                                                   "esconde algo."),
              [A("InventoryCheck", T("Спросить, откуда у него амулет", "Ask where he got the amulet",
                                     "Preguntarle de dónde sacó el amuleto"), price=1, stat=sea_amulet.id),
               A("Free", T("Пообещать сидеть дома", "Promise to stay home", "Prometer quedarme en casa"))], "Doubt")
    g.branch(q, "Answers 0")
    g.npc(tikhon, T("Его вынес прилив, двадцать лет назад. Вместе с твоим отцом.",
                    "The tide washed it ashore, twenty years ago. Along with your father.",
                    "Lo trajo la marea, hace veinte años. Junto con tu padre."), "Sad")
    g.trigger(father_secret, 1)
    g.mind(T("С моим отцом?..", "With my father?..", "¿Con mi padre?..."), "Surprise")
    secret = g.cursor
    g.branch(q, "Answers 1")
    g.npc(tikhon, T("Вот и умница.", "That's my girl.", "Así me gusta."), "Smile")
    g.stat(tikhon, 1)
    g.join(secret, g.cursor)
    g.empty()
    g.story(T("Но когда над морем поднялась луна, [MC] уже знала, что дома не усидит.",
              "But when the moon rose over the sea, [MC] already knew she couldn't stay home.",
              "Pero cuando la luna se alzó sobre el mar, [MC] ya sabía que no se quedaría en casa."))
    g.fade("Blackout", 2)
    g.finish(room, bonus=4)
    g.end()

    # ---- chapter 1: the tide ----------------------------------------------------------------------------
    ch = book.new_chapter(1)
    g = ch.graph()
    g.start()
    g.safe()
    g.effect_background("Blackout", time=1)
    g.textbg(T("Полночь", "Midnight", "Medianoche"),
             T("Серый прилив пришёл.", "The grey tide has come.", "Ha llegado la marea gris."),
             T("[HARBOUR] спит", "[HARBOUR] is asleep", "[HARBOUR] duerme"), shore)
    g.ambience(gen.AMBIENCE_SEA)
    g.npc(asya, T("[MC], смотри! Вода серая, как ртуть... И она светится.",
                  "[MC], look! The water is grey like mercury... And it's glowing.",
                  "¡[MC], mira! El agua está gris como el mercurio... Y brilla."), "Fear", left=True)
    g.special("Vibrate", 1)
    g.silent(leo, emotion="Sleep", outline=True)
    g.mc(T("Там кто-то лежит! Человек!", "Someone's lying there! A person!", "¡Hay alguien tendido ahí! ¡Una "
                                                                             "persona!"), "Fear")
    g.customize("Npc", section=leo.id, section_name="leo", additional=0, additional_name="vest_and_tie")
    g.empty()
    g.npc(leo, T("Где... я? Почему море такое тихое?", "Where... am I? Why is the sea so quiet?",
                 "¿Dónde... estoy? ¿Por qué está tan tranquilo el mar?"), "Surprise",
          alt=T("Незнакомец", "Stranger", "Desconocido"))
    g.npc(leo, T("Меня зовут... Лео. Больше ничего не помню.", "My name is... Leo. I don't remember anything else.",
                 "Me llamo... Leo. No recuerdo nada más."), "Sad")
    q = g.ask_timed(T("Прилив поднимается! Надо решать!", "The tide is rising! I must decide!",
                      "¡La marea sube! ¡Tengo que decidir!"),
                    [A("Free", T("Тащить его к маяку", "Drag him to the lighthouse", "Llevarlo a rastras al faro")),
                     A("McStatCheck", T("Бежать за дядей", "Run for Uncle", "Correr a buscar al tío"), price=1,
                       stat=resolve),
                     A("Crystal", T("Позвать на помощь лодку Марка", "Call Mark's boat for help",
                                    "Pedir ayuda a la barca de Mark"), price=10)], picked=0, emotion="Fear")
    g.branch(q, "Answers 0")
    g.stat(leo, 1)
    g.stat(resolve, 1)
    dragged = g.cursor
    g.branch(q, "Answers 1")
    g.npc(tikhon, T("Несите его наверх. Быстро!", "Carry him upstairs. Quickly!", "¡Subidlo arriba! ¡Rápido!"),
          "Determination")
    g.stat(tikhon, 1)
    called = g.cursor
    g.branch(q, "Answers 2")
    g.npc(mark, T("Кого я вижу! Ладно, подброшу. Но ты мне будешь должна.",
                  "Look who it is! Fine, I'll give you a lift. But you'll owe me.",
                  "¡Mira a quién tenemos aquí! Vale, os llevo. Pero me deberás una."), "HaughtySmile")
    g.trigger(owes_mark, 1)
    g.join(dragged, called, g.cursor)
    g.empty()
    g.story(T("К рассвету прилив отступил, оставив на песке серые ракушки.",
              "By dawn the tide had retreated, leaving grey shells on the sand.",
              "Al amanecer la marea se retiró, dejando conchas grises en la arena."))
    g.subend()

    g = ch.graph()
    g.substart()
    g.bg(harbour, time=2)
    g.ambience(None)
    g.melody(gen.MELODY_CALM)
    g.npc(asya, T("Лео нужна одежда, а тебе — что-то потеплее. Зайдём в лавку?",
                  "Leo needs clothes, and you need something warmer. Shall we stop by the shop?",
                  "Leo necesita ropa y tú algo más abrigado. ¿Pasamos por la tienda?"), "Smile")
    g.customize("Player", section=1, section_name="storm", hair=True, accessories=True)
    outfit = g.outfit("Hair")
    g.branch(outfit, "free")
    g.npc(asya, T("Скромно и со вкусом.", "Modest and tasteful.", "Sencillo y con gusto."), "Smile")
    o0 = g.cursor
    g.branch(outfit, "crystal")
    g.npc(asya, T("Ух ты! Теперь тебя заметят даже с маяка.", "Wow! Now they'll spot you even from the lighthouse.",
                  "¡Hala! Ahora te verán hasta desde el faro."), "Delight")
    o1 = g.cursor
    g.branch(outfit, "money")
    g.npc(asya, T("Эти кудри — как морская пена!", "Those curls are like sea foam!", "¡Esos rizos son como "
                                                                                    "espuma de mar!"), "WideSmile")
    g.join(o0, o1, g.cursor)
    g.empty()
    g.bg(library, time=2)
    g.story(T("В старой мореходной школе теперь была библиотека. Ася знала здесь каждую полку.",
              "The old naval school now housed the library. Asya knew every shelf here.",
              "La antigua escuela náutica albergaba ahora la biblioteca. Asya conocía cada estante."))
    g.art(log_art)
    g.story(T("В судовом журнале двадцатилетней давности [MC] нашла запись: «Серый прилив. Спасён один человек. "
              "Назвался Лео». Между страниц лежала карта течений.",
              "In a ship's log from twenty years ago [MC] found an entry: “Grey tide. One man rescued. Called "
              "himself Leo.” A chart of currents lay between the pages.",
              "En un cuaderno de bitácora de hace veinte años [MC] encontró una anotación: «Marea gris. Un hombre "
              "rescatado. Dijo llamarse Leo». Entre las páginas había un mapa de corrientes."))
    g.knowledge(chart, popup=True, open_entry=True, entries=[0])
    g.empty()
    q = g.ask_all(T("Надо обсудить находку.", "We need to talk about the discovery.", "Tenemos que hablar del "
                                                                                      "hallazgo."),
                  [A("Free", T("Спросить Асю о журнале", "Ask Asya about the log", "Preguntarle a Asya por el "
                                                                                  "cuaderno")),
                   A("Free", T("Спросить Лео, помнит ли он море", "Ask Leo if he remembers the sea",
                               "Preguntarle a Leo si recuerda el mar")),
                   A("Free", T("Перечитать запись ещё раз", "Read the entry again", "Releer la anotación"))],
                  "C_TalkAboutTheLog", "Thoughtfulness")
    g.branch(q, "Answers 0")
    g.npc(asya, T("Его вёл твой дядя. Видишь подпись?", "Your uncle kept it. See the signature?",
                  "Lo llevaba tu tío. ¿Ves la firma?"), "Thoughtfulness")
    g.knowledge(chart, popup=False, open_entry=False, entries=[1])
    back_to(g, q)
    g.branch(q, "Answers 1")
    g.npc(leo, T("Помню только свет маяка... И чей-то детский смех.", "I only remember the lighthouse beam... And "
                                                                      "a child's laughter.",
                 "Solo recuerdo la luz del faro... Y la risa de una niña."), "Thoughtfulness")
    g.stat(leo, 1)
    back_to(g, q)
    g.branch(q, "Answers 2")
    g.story(T("Чернила выцвели, но дата читалась ясно: ровно двадцать лет назад, день в день.",
              "The ink had faded, but the date was clear: exactly twenty years ago, to the day.",
              "La tinta se había desvaído, pero la fecha se leía bien: hace exactamente veinte años, día por "
              "día."))
    back_to(g, q)
    g.branch(q, "defaultExit")
    debt = g.trigger_branch(owes_mark, [1])
    g.branch(debt, "Values 0")
    g.npc(mark, T("Долг платежом красен, [MC]. Мне нужна та карта.", "A debt's a debt, [MC]. I need that chart.",
                  "Las deudas se pagan, [MC]. Necesito ese mapa."), "EvilSmile")
    d0 = g.cursor
    g.branch(debt, "defaultExit")
    g.npc(mark, T("Интересная у вас книжка. Продашь карту?", "Interesting book you've got there. Will you sell me "
                                                             "the chart?",
                  "Qué libro tan interesante tenéis. ¿Me vendes el mapa?"), "Grin")
    g.join(d0, g.cursor)
    g.empty()
    q = g.ask_npc(mark, T("Ну так что? Договоримся?", "So what do you say? Do we have a deal?",
                          "¿Qué me dices? ¿Trato hecho?"),
                  [A("InventoryCheck", T("Отдать ему письмо из бутылки вместо карты",
                                         "Give him the letter from the bottle instead of the chart",
                                         "Darle la carta de la botella en lugar del mapa"), price=1,
                     stat=bottle_letter.id),
                   A("NpcStatCheck", T("Пусть Ася его выставит", "Let Asya throw him out", "Que Asya lo eche"),
                     price=2, stat=asya.id),
                   A("Crystal", T("Откупиться кристаллами", "Pay him off with crystals", "Comprarlo con "
                                                                                       "cristales"), price=15),
                   A("Free", T("Отказать", "Refuse", "Negarse"))], "HaughtySmile")
    g.branch(q, "Answers 0")
    g.take(bottle_letter, 1)
    g.empty()
    g.npc(mark, T("Письмо без адреса? Хм... Почерк знакомый. Ладно, по рукам.",
                  "A letter with no address? Hmm... The handwriting's familiar. Fine, it's a deal.",
                  "¿Una carta sin dirección? Mmm... Esa letra me suena. Vale, trato hecho."), "Thoughtfulness")
    g.trigger(owes_mark, 0)
    m0 = g.cursor
    g.branch(q, "Answers 1")
    g.npc(asya, T("Марк, это библиотека. Здесь не торгуются. На выход!", "Mark, this is a library. No haggling "
                                                                        "here. Out!",
                  "Mark, esto es una biblioteca. Aquí no se regatea. ¡Fuera!"), "Angry", left=True)
    g.stat(mark, -1)
    m1 = g.cursor
    g.branch(q, "Answers 2")
    g.npc(mark, T("Кристаллы — тоже деньги. Приятно иметь с тобой дело.",
                  "Crystals are money too. Pleasure doing business with you.",
                  "Los cristales también son dinero. Un placer hacer negocios contigo."), "Smile")
    g.trigger(owes_mark, 0)
    m2 = g.cursor
    g.branch(q, "Answers 3")
    g.npc(mark, T("Пожалеешь, [MC].", "You'll regret this, [MC].", "Te arrepentirás, [MC]."), "Angry")
    g.stat(mark, -1)
    g.join(m0, m1, m2, g.cursor)
    g.empty()
    g.npc(leo, T("Спасибо, что не отдали карту. Мне кажется, она ведёт домой.",
                 "Thank you for not giving away the chart. I think it leads home.",
                 "Gracias por no entregar el mapa. Creo que lleva a casa."), "Smile")
    g.finish(library, bonus=5)
    g.end()

    # ---- chapter 2: the return --------------------------------------------------------------------------
    ch = book.new_chapter(2)
    g = ch.graph()
    g.start()
    g.bg(night, time=2)
    g.melody(gen.MELODY_MYSTERY)
    g.story(T("В ночь второго прилива в доме смотрителя горели все окна.",
              "On the night of the second tide, every window in the keeper's house was lit.",
              "La noche de la segunda marea, todas las ventanas de la casa del farero estaban encendidas."))
    g.npc(tikhon, T("[MC], сядь. Двадцать лет назад прилив забрал твоего отца. А потом вернул — но только на одну "
                    "ночь.",
                    "[MC], sit down. Twenty years ago the tide took your father. Then it gave him back — but only "
                    "for one night.",
                    "[MC], siéntate. Hace veinte años la marea se llevó a tu padre. Luego lo devolvió, pero solo "
                    "por una noche."), "Sad", mono="StartMonologue")
    g.npc(tikhon, T("Его звали Лео.", "His name was Leo.", "Se llamaba Leo."), "Regret", mono="EndMonologue")
    g.special("BleedBorder", 2)
    g.mind(T("Лео... Мой отец? Но он не старше меня!", "Leo... My father? But he's no older than me!",
             "Leo... ¿Mi padre? ¡Pero si no es mayor que yo!"), "Disbelief")
    steady = g.stat_check(resolve, 2)
    g.at((steady, "more"), (steady, "equal"))
    g.mind(T("Я справлюсь. Я должна с ним поговорить.", "I can handle this. I have to talk to him.",
             "Puedo con esto. Tengo que hablar con él."), "Determination")
    s0 = g.cursor
    g.branch(steady, "less")
    g.mind(T("Голова кругом... Но бежать некуда.", "My head is spinning... But there's nowhere to run.",
             "La cabeza me da vueltas... Pero no hay adónde huir."), "Awkward")
    g.join(s0, g.cursor)
    g.empty()
    g.npc(asya, T("Прилив снова поднимается. Если Лео уйдёт с ним, то навсегда. Надень что-нибудь тёплое — ночь "
                  "будет долгой.",
                  "The tide is rising again. If Leo leaves with it, it will be forever. Put on something warm — "
                  "it'll be a long night.",
                  "La marea vuelve a subir. Si Leo se va con ella, será para siempre. Ponte algo de abrigo: la "
                  "noche será larga."), "Fear")
    g.customize("Event", section=storm, section_name="storm_night", dress=True)
    g.wear_event("Accessories", storm, "storm_night")
    g.wardrobe_gift("Hair", curls)
    g.empty()
    g.story(T("Ася вплела в волосы [MC] венец из морского стекла. «На удачу», — шепнула она.",
              "Asya wove a crown of sea glass into [MC]'s hair. “For luck,” she whispered.",
              "Asya le prendió en el pelo a [MC] una diadema de vidrio marino. «Para la suerte», le susurró."))
    g.subend()

    g = ch.graph()
    g.substart()
    g.bg(beach, time=2)
    g.ambience(gen.AMBIENCE_SEA)
    g.move(2, ratio=1)
    g.npc(leo, T("Море зовёт меня, [MC]. Я слышу его, как тогда.", "The sea is calling me, [MC]. I hear it, just "
                                                                   "like back then.",
                 "El mar me llama, [MC]. Lo oigo, como aquella vez."), "Sad")
    q = g.ask(T("Что мне сделать?", "What should I do?", "¿Qué debo hacer?"),
              [A("Free", T("Сказать ему правду", "Tell him the truth", "Decirle la verdad")),
               A("Crystal", T("Зажечь маяк на полную мощь", "Light the lighthouse at full power",
                              "Encender el faro a plena potencia"), price=20),
               A("CnpcStatCheck", T("Обнять его", "Hug him", "Abrazarlo"), price=2, stat=leo.id),
               A("InventoryCheck", T("Отдать ему амулет", "Give him the amulet", "Darle el amuleto"), price=1,
                 stat=sea_amulet.id)], "Determination")
    g.branch(q, "Answers 0")
    g.npc(leo, T("Моя дочь?.. Тот детский смех — это был твой.", "My daughter?.. That child's laughter — it was "
                                                                 "yours.",
                 "¿Mi hija?... Aquella risa de niña era la tuya."), "TearsSmile")
    g.trigger(truth_told, 1)
    a0 = g.cursor
    g.branch(q, "Answers 1")
    g.fade("Whiteout", 2, keep_ui=True)
    g.story(T("Луч маяка разрезал серую воду, и прилив отступил.", "The lighthouse beam cut through the grey "
                                                                   "water, and the tide drew back.",
              "El haz del faro cortó el agua gris y la marea retrocedió."))
    a1 = g.cursor
    g.branch(q, "Answers 2")
    g.npc(leo, T("Ты тёплая, как дом, которого я не помню.", "You're warm, like a home I can't remember.",
                 "Eres cálida, como un hogar que no recuerdo."), "TearsSmile")
    g.stat(leo, 1)
    a2 = g.cursor
    g.branch(q, "Answers 3")
    g.take(sea_amulet, 1)
    g.empty()
    g.npc(leo, T("Амулет... Я держал его, когда меня забрало море. Теперь я помню всё.",
                 "The amulet... I was holding it when the sea took me. Now I remember everything.",
                 "El amuleto... Lo sostenía cuando me llevó el mar. Ahora lo recuerdo todo."), "Surprise")
    g.join(a0, a1, a2, g.cursor)
    forks = g.trigger_forks([[(truth_told, 1)], [(night_walk, 1), (asked_tide, 1)]])
    g.branch(forks, "Values 0")
    g.npc(leo, T("Я остаюсь. Прилив может подождать ещё двадцать лет.", "I'm staying. The tide can wait another "
                                                                       "twenty years.",
                 "Me quedo. La marea puede esperar otros veinte años."), "Smile")
    f0 = g.cursor
    g.branch(forks, "Values 1")
    g.npc(asya, T("Смотрите! Прилив уходит сам. Море отпускает его!", "Look! The tide is going out by itself. "
                                                                     "The sea is letting him go!",
                  "¡Mirad! La marea se retira sola. ¡El mar lo deja marchar!"), "Delight", left=True)
    f1 = g.cursor
    g.branch(forks, "defaultExit")
    g.story(T("Прилив ушёл. Лео остался на берегу — растерянный, но живой.",
              "The tide went out. Leo stayed on the shore — bewildered, but alive.",
              "La marea se fue. Leo se quedó en la orilla, desconcertado, pero vivo."))
    g.join(f0, f1, g.cursor)
    g.empty()
    closest = g.compare(asya, leo)
    g.branch(closest, "Values 0")
    g.npc(asya, T("Я всегда буду рядом, [MC]. Обещаю.", "I'll always be there for you, [MC]. I promise.",
                  "Siempre estaré a tu lado, [MC]. Te lo prometo."), "Smile")
    c0 = g.cursor
    g.branch(closest, "Values 1")
    g.npc(leo, T("Покажешь мне [HARBOUR]? Я столько пропустил.", "Will you show me [HARBOUR]? I've missed so much.",
                 "¿Me enseñarás [HARBOUR]? Me he perdido tanto."), "Smile")
    c1 = g.cursor
    g.branch(closest, "balanced")
    g.npc(tikhon, T("Ну вот. Теперь мы снова семья.", "There now. We're a family again.", "Ya está. Volvemos a ser "
                                                                                         "una familia."),
          "TearsSmile")
    g.join(c0, c1, g.cursor)
    g.empty()
    g.art(walk_art)
    g.story(T("Утром они вдвоём гуляли в сосновой роще за дюнами, и [MC] рассказывала отцу обо всём, что он "
              "пропустил.",
              "In the morning the two of them walked in the pine grove behind the dunes, and [MC] told her father "
              "about everything he had missed.",
              "Por la mañana pasearon los dos por el pinar detrás de las dunas, y [MC] le contó a su padre todo lo "
              "que se había perdido."))
    g.wear_own("Dresses", storm, "storm_night")
    g.wear_own("Accessories", storm, "storm_night")
    g.knowledge(sea_glass, popup=True, open_entry=True)
    g.finish(beach, bonus=10)
    g.end()

    shop = {
        "hairs": [gen.main_hair(0, "long_straight", 0), gen.main_hair(1, "bob", 1),
                  gen.main_hair(2, "side_ponytail", 2), gen.main_hair(3, "curls", 3, rarity="Legendary",
                                                                      currency="Money")],
        "dresses": [gen.dress("coral_tshirt", 0, K["main_dress"][0]),
                    gen.dress("lavender_hoodie", 1, K["main_dress"][3]),
                    gen.dress("summer_dress", 2, K["main_dress"][2]),
                    gen.dress("school_uniform", 3, K["main_dress"][1], rarity="Legendary", currency="Money")],
        "accessories": [gen.accessory("none", 0, gen.NO_ACCESSORY, "FrontLayer", "none"),
                        gen.accessory("round_glasses", 1, K["main_accessory"][0], "FrontLayer", "glasses"),
                        gen.accessory("gem_necklace", 2, K["main_accessory"][1], "AboveClothes", "necklace",
                                      rarity="Special", currency="Crystal"),
                        gen.accessory("red_bow", 3, K["main_accessory"][2], "FrontLayer", "bow", rarity="Unusual",
                                      currency="Crystal")],
    }
    hero = T("Вера", "Vera", "Vera")
    record = gen.book_record(
        book, T("Серый прилив", "Grey Tide", "La marea gris"),
        T("Вера приезжает к дяде, смотрителю маяка. Раз в год море здесь становится серым и возвращает то, что "
          "забрало. В этот раз — человека.",
          "Vera comes to stay with her uncle, a lighthouse keeper. Once a year the sea here turns grey and gives "
          "back what it took. This time — a man.",
          "Vera va a casa de su tío, el farero. Una vez al año el mar se vuelve gris y devuelve lo que se llevó. "
          "Esta vez, a un hombre."),
        [T("Мистика", "Supernatural", "Sobrenatural"), T("Драма", "Drama", "Drama")],
        [(K["cover_grey_tide"], [("1", T("Маяк", "The Lighthouse", "El faro"), 0, K["chapter_sea_shore"]),
                                 ("2", T("Прилив", "The Tide", "La marea"), 1, K["chapter_city_street"])]),
         (K["cover_grey_tide_1"], [("3", T("Возвращение", "The Return", "El regreso"), 2, K["chapter_night_sky"])])],
        [(hero, K["portrait_main"], 0), (tikhon.name, K["portrait_mentor"], 0), (asya.name, K["portrait_friend"], 0),
         (mark.name, K["portrait_rival"], 1), (leo.name, K["portrait_companion"], 1)],
        [T("Первые маяки зажигали кострами на вершинах холмов.", "The first lighthouses were bonfires lit on "
                                                                 "hilltops.",
           "Los primeros faros eran hogueras encendidas en lo alto de las colinas."),
         T("Морское стекло — это осколки бутылок, которые волны шлифуют десятилетиями.",
           "Sea glass is broken bottle glass that the waves polish for decades.",
           "El vidrio marino son trozos de botella que las olas pulen durante décadas.")],
        hero, [("[MC]", hero)], "Both", "Both",
        others=[("[HARBOUR]", T("Солёная Гавань", "Salt Harbour", "Puerto Salado"))])
    default = gen.default_book_data(book, "2|2|2")
    gen.write_book(book, record, shop, default)
