# The three announced books: catalogue entries only (their rules mark them as coming soon).
from graph import T


def build(gen):
    K = gen.K
    books = [
        ("silver", T("Серебряная сова", "Silver Owl", "El Búho de Plata"),
         T("В зимнем лесу живёт сова, которая знает имена всех, кто заблудился. Этой зимой она назвала твоё.",
           "In the winter forest lives an owl that knows the names of all who have lost their way. This winter it "
           "spoke yours.",
           "En el bosque invernal vive un búho que conoce el nombre de todos los que se han perdido. Este invierno "
           "dijo el tuyo."),
         [T("Фэнтези", "Fantasy", "Fantasía"), T("Приключения", "Adventure", "Aventura")],
         "silver_owl", [("1", T("Первый снег", "First Snow", "La primera nevada"), 0, K["chapter_forest"]),
                        ("2", T("Имя в темноте", "A Name in the Dark", "Un nombre en la oscuridad"), 1,
                         K["chapter_night_sky"])],
         T("Соня", "Sonya", "Sonia"), [(T("Совы умеют поворачивать голову почти на три четверти круга.",
                                          "Owls can turn their heads almost three quarters of the way round.",
                                          "Los búhos pueden girar la cabeza casi tres cuartos de vuelta."))],
         [("portrait_main", 0), ("portrait_companion", 0)]),
        ("heir", T("Тихий наследник", "Quiet Heir", "El heredero silencioso"),
         T("Старый дом с одним горящим окном достаётся тебе по завещанию. Вместе с ним — чужие тайны и корона, "
           "которую никто не должен найти.",
           "An old house with a single lit window is left to you in a will. Along with it come other people's "
           "secrets and a crown no one must find.",
           "Una vieja casa con una sola ventana encendida te llega en herencia. Con ella, secretos ajenos y una "
           "corona que nadie debe encontrar."),
         [T("Детектив", "Detective", "Policíaca"), T("Романтика", "Romance", "Romance")],
         "quiet_heir", [("1", T("Завещание", "The Will", "El testamento"), 0, K["chapter_room"])],
         T("Ева", "Eva", "Eva"), [T("В старых домах нередко прятали тайники за каминами.",
                                    "Old houses often hid secret compartments behind fireplaces.",
                                    "En las casas antiguas a menudo se escondían huecos secretos tras las "
                                    "chimeneas.")],
         [("portrait_main", 0), ("portrait_rival", 0), ("portrait_mentor", 0)]),
        ("almanac", T("Альманах", "Almanac", "El almanaque"),
         T("Школьный альманах предсказывает погоду на год вперёд — и не только погоду. Кто пишет в него по ночам?",
           "The school almanac forecasts the weather a year ahead — and not only the weather. Who writes in it at "
           "night?",
           "El almanaque de la escuela predice el tiempo con un año de antelación, y no solo el tiempo. ¿Quién "
           "escribe en él por las noches?"),
         [T("Школа", "School", "Escuela"), T("Тайна", "Mystery", "Misterio")],
         "almanac", [("1", T("Весна", "Spring", "Primavera"), 0, K["chapter_school_hall"])],
         T("Аня", "Anya", "Ania"), [T("Первые альманахи были календарями для моряков и земледельцев.",
                                      "The first almanacs were calendars for sailors and farmers.",
                                      "Los primeros almanaques eran calendarios para marineros y campesinos.")],
         [("portrait_main", 0), ("portrait_friend", 0)]),
    ]
    for bid, visual, description, genres, cover, chapters, hero, facts, cast in books:
        book = gen.Book(bid, visual.en, 0)
        characters = [(hero, K[cast[0][0]], cast[0][1])]
        names = {"portrait_companion": T("Незнакомец", "Stranger", "Desconocido"),
                 "portrait_rival": T("Соперник", "Rival", "Rival"), "portrait_mentor": T("Наставник", "Mentor",
                                                                                       "Mentor"),
                 "portrait_friend": T("Подруга", "Friend", "Amiga")}
        characters += [(names[p], K[p], c) for p, c in cast[1:]]
        record = gen.book_record(book, visual, description, genres,
                                 [(K[f"cover_{cover}"], chapters[:1]), (K[f"cover_{cover}_1"], chapters[1:])]
                                 if len(chapters) > 1 else [(K[f"cover_{cover}"], chapters)],
                                 characters, facts, hero, [("[MC]", hero)], "None", "None")
        gen.write(f"books/{bid}/BookData.json", {"book": record}, f"{book.name}BookData")
