#pragma once

#include "CharacterLook.h"
#include "OutputFolder.h"

#include <string>
#include <vector>

// Writes every character picture of the demo books: the layered main character, the plain
// non-player characters (one body picture and a face per emotion), the customisable non-player
// character's layers and the portraits for book pages. It also offers the looks to the other
// generators, so illustrations show the same people.
class CharacterGenerator {
public:
    struct PlainCharacter {
        std::string name;
        std::string description;
        CharacterLook look;
    };

    explicit CharacterGenerator(OutputFolder& output);

    void Generate();
    // The main character with skin, hair look (style, colour), dress and accessory indexes as the files
    // number them.
    static CharacterLook MainCharacter(int skin, int hairstyle, int hairColor, int dress);
    static const std::vector<PlainCharacter>& PlainCharacters();
    // The customisable companion in one of its variants, wearing hair and dress by index.
    static CharacterLook Companion(int variant, int hair, int dress);
    // Composed characters side by side (main character looks, event look, non-player characters), for
    // checking by eye that the layers stack and read well.
    static Canvas PreviewSheet();
    // A head-and-shoulders crop of a composed character on a soft backdrop.
    static Canvas Portrait(const Canvas& character, Color backdrop, int size);
    // An upper-body picture of a composed character on a soft backdrop, 400×560.
    static Canvas Card(const Canvas& character, Color backdrop);

private:
    void GenerateMainCharacter();
    void GeneratePlainCharacters();
    void GenerateCompanion();
    void GeneratePortraits();
    void WriteFaces(const std::string& folder, const std::string& prefix, const CharacterLook& look,
                    const std::string& whose);

    OutputFolder& _output;
};
