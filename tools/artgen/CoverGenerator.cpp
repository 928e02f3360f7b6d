/*
 * Paints two pictures for each entry of a fixed table and hands them to the output folder together
 * with a description. Generate opens the section first, then goes through the table, writing
 * season 0 and then season 1 of each book. The folder is held by reference, so it must outlive the
 * generator.
 */
#include "CoverGenerator.h"

#include "CoverPainter.h"

#include <string>

CoverGenerator::CoverGenerator(OutputFolder& output) : _output(output) {}

void CoverGenerator::Generate() {
    // The name is part of both file names: amber_gate gives amber_gate.png and
    // amber_gate_season_1.png under art/covers. A new book also needs its case in
    // CoverPainter::Paint.
    const struct {
        CoverPainter::Book book;
        const char* name;
        const char* cover;
        const char* later;
    } books[] = {
        {CoverPainter::Book::AmberGate, "amber_gate", "a glowing stone gate pouring amber light at sunset",
         "the amber gate under a starry night sky"},
        {CoverPainter::Book::GreyTide, "grey_tide", "a lighthouse above a stormy grey sea with curling waves",
         "the lighthouse and the waves at a pale dawn"},
        {CoverPainter::Book::SilverOwl, "silver_owl",
         "a silver owl on a branch before a full moon in a night forest", "the silver owl in falling snow"},
        {CoverPainter::Book::QuietHeir, "quiet_heir",
         "a dark manor with one lit window under a golden crown at dusk",
         "the manor and the crown on a bright day"},
        {CoverPainter::Book::Almanac, "almanac",
         "an open almanac under a year wheel with sun, moon and seasons", "the year wheel in winter colours"},
    };
    _output.BeginSection(
        "Book covers and season pictures",
        "600×900. `NAME.png` is the cover (the first season's picture); `NAME_season_1.png` the second "
        "season's.");
    for (const auto& book : books) {
        _output.WriteImage(std::string("art/covers/") + book.name + ".png", CoverPainter::Paint(book.book, 0),
                           book.cover, true);
        _output.WriteImage(std::string("art/covers/") + book.name + "_season_1.png",
                           CoverPainter::Paint(book.book, 1), book.later, true);
    }
}
