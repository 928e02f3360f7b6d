# Stable node indexes and answer ids. Readers' devices store a chapter's resume point (a node index) and its
# bought answers (flags at an answer id), so an id once given to a node must stay that node's for good, however
# the story around it is edited. The ids live in ids/<book id>.txt, one line per id, sorted:
#     <chapter> <"node" or "answer"> <id> <key>
# A node's key says which authored node it is without its position: its own text (or authoring name), or for a
# node without text, its kind, fields and the key of the node the story comes from. A new node gets a fresh id
# (one more than any the chapter ever used); a node no longer authored keeps its line, so its id is never
# handed to another node.
#
# After a merge in which two branches both added nodes, two lines may give the same id to different keys: the
# generator then stops and names them. Delete the line of the node that is new on your side and run the
# generator again; it takes a fresh id.
import hashlib
import json
import os
import subprocess

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ids")
START_KEY = "start"


def digest(*parts):
    text = json.dumps(parts, ensure_ascii=False, sort_keys=True, default=str)
    return hashlib.sha1(text.encode("utf-8")).hexdigest()[:12]


def _parse(lines, where):
    table = {}
    for number, line in enumerate(lines, 1):
        if not line.strip():
            continue
        chapter, what, value, key = line.split(" ", 3)
        slot = (int(chapter), what, key)
        assert slot not in table, f"{where}:{number}: the key {key!r} has two lines"
        table[slot] = int(value)
    return table


class BookIds:
    def __init__(self, book_id, folder=FOLDER):
        self.book_id = book_id
        self.path = os.path.join(folder, f"{book_id}.txt")
        lines = open(self.path, encoding="utf-8").read().splitlines() if os.path.exists(self.path) else []
        self.table = _parse(lines, self.path)
        self._refuse_shared_ids()
        self._refuse_renumbering()
        self._seen = {}

    def _refuse_shared_ids(self):
        owners = {}
        for (chapter, what, key), value in sorted(self.table.items()):
            other = owners.setdefault((chapter, what, value), key)
            assert other == key, (
                f"{self.path}: chapter {chapter} gives the {what} id {value} to both {other!r} and {key!r} "
                f"(two branches added nodes): delete the line of the node new on your side and run again")

    def _refuse_renumbering(self):
        """Every id the main line already gave must stay as it was: readers may have stored it."""
        rel = os.path.relpath(self.path, _repository_root())
        committed = committed_lines(rel)
        if committed is None:
            return  # no history to compare with (a fresh map, or outside a checkout)
        for slot, value in _parse(committed, f"main:{rel}").items():
            now = self.table.get(slot)
            assert now == value, (
                f"{self.path}: the {slot[1]} {slot[2]!r} of chapter {slot[0]} had the id {value} on main and now "
                f"{'none' if now is None else now}; ids readers may have stored are never changed or removed")

    def take(self, chapter, what, key):
        """The id of the authored node (or question) with this key; a key seen twice in one chapter is told
        apart by its occurrence."""
        count = self._seen.get((chapter, what, key), 0) + 1
        self._seen[(chapter, what, key)] = count
        if count > 1:
            key = f"{key}#{count}"
        slot = (chapter, what, key)
        if slot not in self.table:
            if what == "node" and key == START_KEY:
                self.table[slot] = 0
            else:
                used = [v for (c, w, _), v in self.table.items() if c == chapter and w == what]
                self.table[slot] = max(used, default=-1) + 1 if what == "answer" else max(used, default=0) + 1
        return self.table[slot]

    def save(self):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        # by chapter and key, so that two branches adding nodes rarely touch neighbouring lines
        rows = sorted(self.table.items(), key=lambda item: (item[0][0], item[0][1], item[0][2]))
        lines = [f"{c} {w} {v} {k}" for (c, w, k), v in rows]
        with open(self.path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def committed_lines(rel):
    """The lines of the map as the main line holds it, or None."""
    try:
        return subprocess.run(["git", "show", f"main:{rel}"], cwd=_repository_root(), capture_output=True,
                              text=True, check=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return None


def _repository_root():
    return os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


BOOKS = {}


def book(book_id):
    if book_id not in BOOKS:
        BOOKS[book_id] = BookIds(book_id)
    return BOOKS[book_id]


def save_all():
    for ids in BOOKS.values():
        ids.save()
