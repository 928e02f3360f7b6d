import os
import tempfile
import unittest
from unittest import mock

import ids


class BookIdsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        patcher = mock.patch.object(ids, "committed_lines", return_value=None)
        self.committed = patcher.start()
        self.addCleanup(patcher.stop)

    def write(self, *lines):
        with open(os.path.join(self.folder.name, "book.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    def load(self):
        return ids.BookIds("book", self.folder.name)

    def test_known_keys_keep_their_ids_and_new_ones_take_fresh_ids_past_retired_ones(self):
        self.write("0 node 0 start", "0 node 1 line a", "0 node 7 line retired", "0 answer 4 question")
        book = self.load()
        self.assertEqual(book.take(0, "node", "start"), 0)
        self.assertEqual(book.take(0, "node", "inserted"), 8)
        self.assertEqual(book.take(0, "node", "line a"), 1)
        self.assertEqual(book.take(0, "answer", "new question"), 5)
        self.assertEqual(book.take(1, "node", "other chapter"), 1)
        book.save()
        self.assertIn("0 node 7 line retired", open(book.path, encoding="utf-8").read().splitlines())
        self.assertEqual(self.load().take(0, "node", "inserted"), 8)

    def test_the_same_key_twice_in_a_chapter_is_two_nodes(self):
        book = ids.BookIds("book", self.folder.name)
        first = book.take(0, "node", "H_ASafeNode x")
        second = book.take(0, "node", "H_ASafeNode x")
        self.assertNotEqual(first, second)

    def test_two_branches_giving_one_id_to_two_keys_are_refused_with_the_way_out(self):
        self.write("0 node 5 mine", "0 node 5 theirs")
        with self.assertRaisesRegex(AssertionError, "delete the line of the node new on your side"):
            self.load()

    def test_an_id_changed_or_dropped_from_the_main_line_is_refused(self):
        self.committed.return_value = ["0 node 3 line a", "0 node 4 line b"]
        for lines in (["0 node 9 line a", "0 node 4 line b"], ["0 node 4 line b"]):
            self.write(*lines)
            with self.assertRaisesRegex(AssertionError, "never changed or removed"):
                self.load()
        self.write("0 node 3 line a", "0 node 4 line b", "0 node 5 line c")
        self.load()


if __name__ == "__main__":
    unittest.main()
