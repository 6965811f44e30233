// quizmake run as its own process under Wine: its refusals (message, exit
// code, no output), a good source made into an executable whose resources
// read back as the source says, and the --dump round trip.
#include <gtest/gtest.h>

#include <windows.h>
#include <imagehlp.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "board/board_ids.h"
#include "player_process.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz_media.h"
#include "quizmake_run.h"
#include "shell/main_window_ids.h"
#include "test_windows.h"

namespace {

// Starts quizmake in fresh folders and judges it by its exit code, its printed text and the files
// it leaves. Sources are TOML texts held here, and the media come from small generators or from
// stb's encoders, which hand their output to appendBytes piece by piece. quizResources reads a
// finished executable back into a map looked up with patchKey, mediaKey and revealKey, so most
// checks compare stored bytes. Two tests go on to start the player on the quiz. Exit code 0 stands
// for success, 1 for a refused source or file and 2 for a wrong command line.
void appendBytes(void *context, void *data, int size)
{
    static_cast<std::string *>(context)->append(static_cast<const char *>(data), size);
}

enum PictureFormat { Png, Jpeg };

// A picture file of width x height pixels, the left half red, the right
// half blue.
std::string twoColourPicture(PictureFormat format, int width, int height)
{
    // Three bytes a pixel, all zero at first, which is black.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    // The column i % width decides which channel is set: byte 0 is red, byte 2 is blue. In a
    // picture 8 pixels wide, column 3 is red and column 4 is blue.
    for (size_t i = 0; i < pixels.size() / 3; ++i)
        pixels[i * 3 + (static_cast<int>(i % width) < width / 2 ? 0 : 2)] = 255;
    std::string bytes;
    // The last argument differs between the two calls: for PNG it is the row stride, 0 meaning
    // rows without gaps, and for JPEG the quality.
    if (format == Png)
        stbi_write_png_to_func(appendBytes, &bytes, width, height, 3, pixels.data(), 0);
    else
        stbi_write_jpg_to_func(appendBytes, &bytes, width, height, 3, pixels.data(), 90);
    return bytes;
}

// The width and height of a picture file; 0 x 0 when it doesn't decode.
std::pair<int, int> pictureSize(const std::string &bytes)
{
    int width = 0, height = 0, channels = 0;
    // stb reads just the header here, so a size that comes back doesn't prove that the pixel data
    // is whole.
    if (!stbi_info_from_memory(reinterpret_cast<const unsigned char *>(bytes.data()),
                               static_cast<int>(bytes.size()), &width, &height, &channels))
        return {0, 0};
    return {width, height};
}

// The source is UTF-8, as TOML requires. Single quotes keep the backslash of 'images\vert.bmp' as
// it is. One GIF serves two questions, and bleu.bmp is both question and reveal picture, so
// repeated files are covered too.
const char *const GoodPictureQuiz = u8R"(# Formes
kind = "picture"
title = "Formes et couleurs"
author = "Équipe de test"
explanation = "Nommez chaque forme"
answers-per-question = 2
first-answer-label = "Forme"
second-answer-label = "Couleur"
reveal = "picture"
board-colour = "#8080FF"
codes = ["bien", "très bien", "parfait"]

[[question]]
answer = "carré"
second-answer = "rouge"
media = "rouge.bmp"
reveal-picture = "nom1.gif"

[[question]]
answer = "rond"
second-answer = "vert"
media = 'images\vert.bmp'
reveal-picture = "nom1.gif"

[[question]]
answer = "étoile"
second-answer = "bleu"
media = "bleu.bmp"
reveal-picture = "bleu.bmp"
)";

// The keys are paths relative to the source's folder, written with backslashes; the tests also use
// them to look up the expected bytes.
std::map<std::string, std::string> goodPictureMedia()
{
    return {{"rouge.bmp", bmpPicture(255, 0, 0)},
            {"images\\vert.bmp", bmpPicture(0, 255, 0)},
            {"bleu.bmp", bmpPicture(0, 0, 255)},
            {"nom1.gif", gifPicture()}};
}

// A fresh folder holding formes.toml (GoodPictureQuiz) and its media.
std::string goodPictureFolder(const char *name)
{
    std::string folder = freshTempFolder(name);
    // The subfolder is made first, for images\vert.bmp.
    CreateDirectoryA((folder + "\\images").c_str(), nullptr);
    writeFileBytes(folder + "\\formes.toml", GoodPictureQuiz);
    writeFiles(folder, goodPictureMedia());
    return folder;
}

TEST(Quizmake, MakesAQuizWhoseResourcesHoldTheSource)
{
    std::string folder = goodPictureFolder("quizmake-good");

    MakerRun run = runQuizmake("formes.toml -o formes.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    // A successful run leaves no temporary file next to the quiz.
    EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());

    // The map isn't const, and looking up a key that isn't there adds an empty entry; such a
    // resource then fails to parse or to match below.
    std::map<std::string, std::string> resources = quizResources(folder + "\\formes.exe");
    std::string data = unpackedString(resources[patchKey(QuizDataResource)]);
    Quiz quiz;
    initQuiz(&quiz);
    ASSERT_EQ(1, parseQuizData(&quiz, reinterpret_cast<const unsigned char *>(data.data()),
                               static_cast<int>(data.size())));
    std::string codes = unpackedString(resources[patchKey(ScoreCodesResource)]);
    ASSERT_EQ(1, parseQuizCodes(&quiz, reinterpret_cast<const unsigned char *>(codes.data()),
                                static_cast<int>(codes.size())));
    EXPECT_EQ(Picture, quiz.kind);
    EXPECT_STREQ("Formes et couleurs", quiz.title);
    EXPECT_STREQ("Équipe de test", quiz.author);
    EXPECT_STREQ("Nommez chaque forme", quiz.explanation);
    EXPECT_STREQ("Forme", quiz.firstAnswerLabel);
    EXPECT_STREQ("Couleur", quiz.secondAnswerLabel);
    EXPECT_EQ(3, quiz.questionCount);
    EXPECT_EQ(2, quiz.answersPerQuestion);
    EXPECT_EQ(SecondPicture, quiz.revealMode);
    // The source's #8080FF has red 80, green 80 and blue FF. A COLORREF keeps blue in the higher
    // byte, which gives 0x00FF8080.
    EXPECT_EQ(0x00FF8080u, quiz.boardColour);
    EXPECT_STREQ("très bien", quiz.codes[1]);
    EXPECT_STREQ("carré", questionAt(&quiz, 0)->answer1);
    EXPECT_STREQ("bleu", questionAt(&quiz, 2)->answer2);
    EXPECT_STREQ("étoile", questionAt(&quiz, 2)->answer1);
    freeQuestions(&quiz);

    std::map<std::string, std::string> media = goodPictureMedia();
    EXPECT_EQ(media["rouge.bmp"], resources[mediaKey(1)]);
    EXPECT_EQ(media["images\\vert.bmp"], resources[mediaKey(2)]);
    EXPECT_EQ(media["bleu.bmp"], resources[mediaKey(3)]);
    // The GIF named by two questions is stored twice, once under each question's number.
    EXPECT_EQ(media["nom1.gif"], resources[revealKey(1)]);
    EXPECT_EQ(media["nom1.gif"], resources[revealKey(2)]);
    EXPECT_EQ(media["bleu.bmp"], resources[revealKey(3)]);
    // Questions and codes, three question pictures and three reveal pictures: 2 + 3 + 3.
    EXPECT_EQ(8u, resources.size());

    // Made again over the existing file: replaced, not refused.
    writeFileBytes(
        folder + "\\formes.toml",
        std::string(GoodPictureQuiz).replace(std::string(GoodPictureQuiz).find("Formes et"), 6, "Figures"));
    // The title was found by "Formes et" because the first "Formes" stands in the source's comment
    // line, where a change wouldn't alter the quiz data compared below.
    run = runQuizmake("formes.toml -o formes.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    EXPECT_NE(resources[patchKey(QuizDataResource)],
              quizResources(folder + "\\formes.exe")[patchKey(QuizDataResource)]);
}

// Every resource of a module, of every type, name and language, as Windows
// finds them: "type/name/language" -> bytes, a number written "#n".
struct ModuleResources {
    // The bytes are copied into found, so the map outlives the module handle.
    HMODULE module;
    std::map<std::string, std::string> found;
};

std::string resourcePart(LPCWSTR part)
{
    // Windows passes a numbered type or name as a pointer whose value is the number itself. It
    // must be recognised before it is read as text, because there is no string behind it.
    return IS_INTRESOURCE(part) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(part)) : narrowText(part);
}

BOOL CALLBACK addLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR context)
{
    // The context is the address of the ModuleResources in allResources, handed down unchanged
    // through the three levels of callbacks.
    ModuleResources *resources = reinterpret_cast<ModuleResources *>(context);
    HRSRC found = FindResourceExW(module, type, name, language);
    const char *bytes =
        found ? static_cast<const char *>(LockResource(LoadResource(module, found))) : nullptr;
    // An unreadable resource still gets an entry, so it counts in the size and differs from any
    // good copy.
    resources->found[resourcePart(type) + "/" + resourcePart(name) + "/" + std::to_string(language)] =
        bytes ? std::string(bytes, SizeofResource(module, found)) : "(unreadable)";
    // Returning TRUE keeps the enumeration going; FALSE would end it at the first resource.
    return TRUE;
}

BOOL CALLBACK addName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context)
{
    EnumResourceLanguagesW(module, type, name, addLanguage, context);
    return TRUE;
}

BOOL CALLBACK addType(HMODULE module, LPWSTR type, LONG_PTR context)
{
    EnumResourceNamesW(module, type, addName, context);
    return TRUE;
}

std::map<std::string, std::string> allResources(const std::string &exe)
{
    ModuleResources resources = {LoadLibraryExW(wide(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), {}};
    // An empty map stands for a module that couldn't be loaded, so the caller has to check for it
    // before it compares anything.
    if (!resources.module)
        return {};
    // Types lead to names and names to languages: addType starts addName, which starts
    // addLanguage, and the last one stores the bytes.
    EnumResourceTypesW(resources.module, addType, reinterpret_cast<LONG_PTR>(&resources));
    FreeLibrary(resources.module);
    return resources.found;
}

// A quiz is the player with the quiz's resources and nothing else changed:
// the player's own resources as they were, the same bytes on every make
// (nothing depends on the time), and the checksum Windows computes.
TEST(Quizmake, AQuizIsThePlayerAndItsResourcesTheSameBytesOnEveryMake)
{
    std::string folder = goodPictureFolder("quizmake-same-bytes");
    MakerRun run = runQuizmake("formes.toml -o un.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    Sleep(1100); // a time stamp in seconds, were there one, would change
    run = runQuizmake("formes.toml -o deux.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    std::string first = readFileBytes(folder + "\\un.exe");
    // Without this, two unreadable files would count as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == readFileBytes(folder + "\\deux.exe"));

    std::map<std::string, std::string> player = allResources(playerExePath()),
                                       quiz = allResources(folder + "\\un.exe");
    ASSERT_FALSE(player.empty());
    // A player resource that the quiz lost is looked up as an empty entry and so differs from the
    // player's.
    for (const auto &resource : player)
        EXPECT_EQ(resource.second, quiz[resource.first]) << resource.first;
    std::map<std::string, std::string> added = quizResources(folder + "\\un.exe");
    // Equal sums mean that no added resource replaced one of the player's and that nothing else
    // came in.
    EXPECT_EQ(player.size() + added.size(), quiz.size());
    for (const auto &resource : added) {
        // quizResources writes its keys with a space and allResources with slashes, so "PATCH 104"
        // becomes "PATCH/#104/0". The final 0 is the neutral language, which the added resources
        // must have.
        std::string key = resource.first.substr(0, resource.first.find(' ')) + "/#"
                          + resource.first.substr(resource.first.find(' ') + 1) + "/0";
        EXPECT_EQ(resource.second, quiz[key]) << key;
    }

    DWORD declared = 0, computed = 0;
    ASSERT_EQ(static_cast<DWORD>(CHECKSUM_SUCCESS),
              MapFileAndCheckSumW(wide(folder + "\\un.exe").c_str(), &declared, &computed));
    // A zero in the header means that no checksum was written, so the field must be filled as well
    // as right.
    EXPECT_NE(0u, declared);
    EXPECT_EQ(computed, declared);
}

struct RoundTrip {
    const char *name;
    const char *source;
    std::map<std::string, std::string> media;
    // Files that must exist in the dump's folder. Others there don't fail the test.
    std::vector<const char *> dumpedFiles;
    size_t resourceCount; // PATCH 104 and 105 and the IMG resources
};

// source -> exe -> --dump -> exe gives the same resources, for every kind.
TEST(Quizmake, DumpGivesASourceThatMakesTheSameQuiz)
{
    // The counts follow from the sources. The website trip has 3 because the address is a resource
    // of its own. The trip without codes still has 2, so PATCH 105 is written even when there is
    // nothing to put in it. The caption trip names one BMP for two questions and gets it stored
    // twice: 2 + 2 = 4.
    RoundTrip trips[] = {
        {"picture",
         GoodPictureQuiz,
         goodPictureMedia(),
         {"q01.bmp", "q01-reveal.gif", "q02.bmp", "q03-reveal.bmp"},
         8},
        {"text",
         u8R"(kind = "text"
title = "Capitales « d'Europe »"
codes = ["un", "deux"]
[[question]]
answer = "Paris"
text = "Capitale de la \"France\""
[[question]]
answer = "Oslo"
text = "Capitale de la Norvège"
)",
         {},
         {},
         2},
        {"website",
         u8R"(kind = "text"
title = "Capitales"
website = "https://ecole.example.fr/capitales?classe=CM1"
codes = ["un"]
[[question]]
answer = "Paris"
text = "Capitale de la France"
)",
         {},
         {},
         3},
        {"no codes",
         u8R"(kind = "text"
title = "Capitales"
[[question]]
answer = "Paris"
text = "Capitale de la France"
)",
         {},
         {},
         2},
        {"caption",
         u8R"(kind = "picture"
title = "Capitales « d'Europe »"
reveal = "caption"
codes = ["un", "deux"]
[[question]]
answer = "Paris"
media = "rouge.bmp"
caption = "La Seine \"coule\" ici"
[[question]]
answer = "Oslo"
media = "rouge.bmp"
caption = "Au bout du fjord"
)",
         {{"rouge.bmp", bmpPicture(255, 0, 0)}},
         {"q01.bmp", "q02.bmp"},
         4},
        {"audio",
         u8R"(kind = "audio"
title = "Dictée"
codes = ["a", "b"]
[[question]]
answer = "château"
media = "un.mp3"
[[question]]
answer = "forêt"
media = "deux.mp3"
)",
         {{"un.mp3", mp3Clip('1')}, {"deux.mp3", mp3Clip('2')}},
         {"q01.mp3", "q02.mp3"},
         4},
        {"video",
         u8R"(kind = "video"
title = "Mots mystères"
answers-per-question = 2
first-answer-label = "Mot"
second-answer-label = "Nombre de lettres"
codes = ["c"]
[[question]]
answer = "maison"
second-answer = "six"
media = "clip.avi"
)",
         {{"clip.avi", aviVideo('v')}},
         {"q01.avi"},
         3},
        {"video mp4",
         u8R"(kind = "video"
title = "Films du téléphone"
codes = ["c", "d"]
[[question]]
answer = "chat"
media = "chat.mp4"
[[question]]
answer = "chien"
media = "films/chien.avi"
)",
         {{"chat.mp4", mp4Video('c')}, {"films\\chien.avi", aviVideo('d')}},
         {"q01.mp4", "q02.avi"},
         4},
    };
    for (const RoundTrip &trip : trips) {
        SCOPED_TRACE(trip.name);
        // Two of the trip names contain a space, so their folders do too, and quizmake is run
        // there as well.
        std::string folder = freshTempTree((std::string("quizmake-trip-") + trip.name).c_str());
        // Both subfolders are made for each trip, though only the picture and the MP4 trips put
        // files into them.
        CreateDirectoryA((folder + "\\images").c_str(), nullptr);
        writeFileBytes(folder + "\\quiz.toml", trip.source);
        CreateDirectoryA((folder + "\\films").c_str(), nullptr);
        writeFiles(folder, trip.media);
        ASSERT_EQ(0u, runQuizmake("quiz.toml -o first.exe", folder).exitCode);

        MakerRun dump = runQuizmake("--dump first.exe -o dumped", folder);
        ASSERT_EQ(0u, dump.exitCode) << dump.output;
        for (const char *file : trip.dumpedFiles)
            EXPECT_TRUE(fileExists(folder + "\\dumped\\" + file)) << file;

        // Made from the parent folder, so the media named in the dumped source have to be found
        // although quizmake isn't started beside them.
        MakerRun again = runQuizmake("dumped\\quiz.toml -o second.exe", folder);
        ASSERT_EQ(0u, again.exitCode) << again.output << readFileBytes(folder + "\\dumped\\quiz.toml");
        std::map<std::string, std::string> first = quizResources(folder + "\\first.exe");
        EXPECT_EQ(trip.resourceCount, first.size());
        // The two maps are compared whole: the same resource numbers and the same bytes, media
        // included. The texts have gone through the dump on the way, so its quoting of \" and of
        // accented letters is tested with them.
        EXPECT_TRUE(first == quizResources(folder + "\\second.exe"));
    }
}

// A quiz's website comes back in the dumped source when the player would
// open it; PATCH 106 bytes that are no such address are left out, saying so.
TEST(Quizmake, DumpGivesBackTheWebsiteThePlayerWouldOpen)
{
    struct Website {
        std::string bytes;
        // Whether the address belongs in the dumped source; otherwise the warning has to take its
        // place.
        bool kept;
    } websites[] = {
        {"https://ecole.example.fr/capitales?classe=CM1", true},
        {"javascript:alert(1)", false},
        {"https://ecole.example.fr/" + std::string(300, 'a'), false},
        {"https://ecole.example.fr/deux mots", false},
    };
    // One quiz record serves all the addresses; only the extra resource changes between the cases.
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Text, 2, 1);
    for (const Website &website : websites) {
        SCOPED_TRACE(website.bytes);
        // The refused addresses break one rule each: a scheme other than http or https, a length
        // of 25 + 300 = 325 characters against the limit of 259, and a space.
        std::string folder = freshTempTree("quizmake-dump-website");
        // The executable is made without quizmake, so that addresses of this kind can get into the
        // resource at all.
        ASSERT_EQ(1, makeQuizExeFor(&quiz, folder + "\\quiz.exe",
                                    {{PatchResourceType, WebsiteResource, website.bytes}}));
        MakerRun dump = runQuizmake("--dump quiz.exe -o dumped", folder);
        ASSERT_EQ(0u, dump.exitCode) << dump.output;
        std::string source = readFileBytes(folder + "\\dumped\\quiz.toml");
        // The line breaks on both sides make this match a complete line, so an address that was
        // cut or extended doesn't pass.
        const std::string line = "\nwebsite = \"" + website.bytes + "\"\n";
        EXPECT_EQ(website.kept, source.find(line) != std::string::npos) << source;
        // For a refused address the word itself must be absent, which rules out an empty or
        // commented field too.
        EXPECT_EQ(website.kept, source.find("website") != std::string::npos) << source;
        const std::string leftOut =
            "quiz.exe: warning: its website (PATCH 106) is not an http or https address of "
            "at most 259 printable ASCII characters without spaces: it is left out";
        // Both directions are checked: a kept address must not bring the warning.
        EXPECT_EQ(!website.kept, dump.output.find(leftOut) != std::string::npos) << dump.output;
    }
    freeQuestions(&quiz);
}

const char *const TwoClipsQuiz = u8R"(kind = "video"
title = "Les animaux"
codes = ["un", "deux"]
[[question]]
answer = "chat"
media = "chat.mp4"
[[question]]
answer = "chien"
media = "vieux films/chien.avi"
)";

// MP4 clips (a phone's) and AVI clips are both stored byte for byte; only
// the AVI one gets a warning, in the language asked for, with the command
// that makes an MP4 of it beside it.
TEST(Quizmake, StoresMp4AndAviClipsAsTheyAreAndWarnsThatBrowsersDontPlayAvi)
{
    std::string folder = freshTempTree("quizmake-clips");
    CreateDirectoryA((folder + "\\vieux films").c_str(), nullptr);
    writeFileBytes(folder + "\\animaux.toml", TwoClipsQuiz);
    // The extra bytes make the clips longer than their generated beginnings. The AVI's tail is all
    // zeros, so a copy that stops at a zero byte or trims the end would show.
    const std::string mp4 = mp4Video('m') + std::string(3000, '\x5a');
    const std::string avi = aviVideo('a') + std::string(2000, '\x00');
    writeFiles(folder, {{"chat.mp4", mp4}, {"vieux films\\chien.avi", avi}});
    // Both paths are in quotes because of the space. The command keeps the forward slash of the
    // source and just changes the extension to .mp4.
    const char *const command =
        "ffmpeg -i \"vieux films/chien.avi\" -c:v libx264 -pix_fmt yuv420p -c:a aac -movflags +faststart "
        "\"vieux films/chien.mp4\"";
    const struct {
        const char *language;
        std::string warning;
    } cases[] = {
        {"en",
         std::string("animaux.toml:9: warning: question[2].media: 'vieux films/chien.avi' is an AVI video, "
                     "which browsers do not play")},
        {"fr",
         std::string(u8"animaux.toml:9: attention: question[2].media: 'vieux films/chien.avi' est une vidéo "
                     u8"AVI, que les navigateurs ne lisent pas")},
    };
    // The same source is made once in each language. The sentence changes, while the field name,
    // the file name and the command stay the same.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        MakerRun run = runQuizmake(std::string("animaux.toml -o animaux.exe --lang ") + c.language, folder);
        ASSERT_EQ(0u, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.warning)) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(command)) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("chat.mp4")) << run.output; // no word on the MP4
        std::map<std::string, std::string> resources = quizResources(folder + "\\animaux.exe");
        // EXPECT_TRUE with == keeps thousands of binary bytes out of the report when the clips
        // differ.
        EXPECT_TRUE(resources[mediaKey(1)] == mp4);
        EXPECT_TRUE(resources[mediaKey(2)] == avi);
        EXPECT_EQ(Mp4Video, mediaTypeOf(resources[mediaKey(1)]));
        // Deleted so that the second language has to write the quiz anew and can't pass on the
        // first one's file.
        DeleteFileA((folder + "\\animaux.exe").c_str());
    }

    // A quiz of MP4 clips alone is made without a warning.
    writeFileBytes(folder + "\\chat.toml", u8"kind = \"video\"\ntitle = \"Chat\"\ncodes = [\"un\"]\n"
                                           u8"[[question]]\nanswer = \"chat\"\nmedia = \"chat.mp4\"\n");
    MakerRun alone = runQuizmake("chat.toml -o chat.exe --lang en", folder);
    ASSERT_EQ(0u, alone.exitCode) << alone.output;
    EXPECT_EQ(std::string::npos, alone.output.find(": warning: ")) << alone.output;
    // The text stops before a possible plural ending, and the comma in front keeps a count such as
    // 10 from matching.
    EXPECT_NE(std::string::npos, alone.output.find(", 0 warning")) << alone.output;
}

// A quiz made by another program may hold control characters, which no
// source can: the dump leaves them out and says where, and its source makes
// the quiz again without them.
TEST(Quizmake, ADumpLeavesOutWhatNoSourceCanHoldAndSaysWhere)
{
    std::string folder = freshTempTree("quizmake-dump-control");
    // held is the quiz as another program left it, expected the same quiz without the control
    // character. They differ in the first answer alone.
    Quiz held, expected;
    for (Quiz *quiz : {&held, &expected}) {
        initQuiz(quiz);
        quiz->kind = Text;
        quiz->answersPerQuestion = 1;
        quiz->revealMode = 0;
        quiz->questionCount = 1;
        copyText(quiz->title, "Capitales");
        copyText(quiz->codes[0], "bravo");
    }
    // A hexadecimal escape runs on through all hexadecimal digits that follow; here it ends
    // because r isn't one. The byte E8 is the letter è in Windows-1252 and has to survive, unlike
    // 7F.
    appendQuestion(&held, "Pa\x7Fris", "", "Ville lumi\xE8re");
    appendQuestion(&expected, "Paris", "", "Ville lumi\xE8re");
    ASSERT_TRUE(makeQuizExeFor(&held, folder + "\\ancien.exe"));

    MakerRun dump = runQuizmake("--dump ancien.exe -o source", folder);
    ASSERT_EQ(0u, dump.exitCode) << dump.output;
    std::string source = readFileBytes(folder + "\\source\\quiz.toml");
    // The search starts with the line break before the field, so the position found is the end of
    // the previous line.
    size_t answer = source.find("\nanswer = \"Paris\"\n");
    ASSERT_NE(std::string::npos, answer) << source;
    int line = 2 + static_cast<int>(std::count(source.begin(), source.begin() + answer, '\n'));
    EXPECT_NE(std::string::npos, dump.output.find("source\\quiz.toml:" + std::to_string(line)
                                                  + ": warning: question[1].answer: control character "
                                                    "U+007F left out: a quiz source cannot hold it"))
        << dump.output;
    // The line break after "warning" excludes a plural, so the control character is the one thing
    // reported.
    EXPECT_NE(std::string::npos, dump.output.find("1 warning\n")) << dump.output;

    MakerRun again = runQuizmake("source\\quiz.toml -o nouveau.exe", folder);
    ASSERT_EQ(0u, again.exitCode) << again.output << source;
    // Compared as serialized data, so every field of the record has to match, not just the answer.
    EXPECT_EQ(serializeQuizData(&expected),
              unpackedString(quizResources(folder + "\\nouveau.exe")[patchKey(QuizDataResource)]));
    freeQuestions(&held);
    freeQuestions(&expected);
}

// The picture is a PNG in a subfolder and the reveal picture a JPEG beside the source. The two
// tests that use it write files of different sizes under these names.
const char *const OnePictureQuiz = u8R"(kind = "picture"
title = "Couleurs"
reveal = "picture"
codes = ["bravo"]
[[question]]
answer = "rouge et bleu"
media = "images/drapeau.png"
reveal-picture = "grand.jpg"
)";

// A PNG, which the player can't decode, is stored as a picture it can; the
// player started on the quiz shows it in the picture box: red on the left,
// blue on the right. The large JPEG reveal picture is scaled down to 420
// pixels, keeping its proportions.
TEST(Quizmake, StoresAPngSoThatThePlayerShowsItAndScalesALargePictureDown)
{
    std::string folder = freshTempFolder("quizmake-png");
    CreateDirectoryA((folder + "\\images").c_str(), nullptr);
    writeFileBytes(folder + "\\couleurs.toml", OnePictureQuiz);
    // Kept in a variable because the stored picture's size is compared with it further down.
    std::string large = twoColourPicture(Jpeg, 1600, 1200);
    writeFiles(folder, {{"images\\drapeau.png", twoColourPicture(Png, 180, 120)}, {"grand.jpg", large}});

    MakerRun run = runQuizmake("couleurs.toml -o couleurs.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    std::map<std::string, std::string> resources = quizResources(folder + "\\couleurs.exe");
    MediaType stored = mediaTypeOf(resources[mediaKey(1)]);
    // Any of the three formats the player decodes will do; the choice between them isn't fixed
    // here.
    EXPECT_TRUE(stored == BmpPicture || stored == JpegPicture || stored == GifPicture) << stored;
    // At 180 x 120 the picture is below the 420-pixel limit, so it must not be enlarged when it is
    // stored.
    EXPECT_EQ(std::make_pair(180, 120), pictureSize(resources[mediaKey(1)]));
    EXPECT_EQ(JpegPicture, mediaTypeOf(resources[revealKey(1)]));
    // The longer side becomes 420 and the other 1200 * 420 / 1600 = 315.
    EXPECT_EQ(std::make_pair(420, 315), pictureSize(resources[revealKey(1)]));
    EXPECT_LT(resources[revealKey(1)].size(), large.size());

    PlayerProcess player;
    ASSERT_TRUE(startPlayerWithBoard(folder + "\\couleurs.exe", &player));
    // Question boxes are numbered from 1, so this is the box of the first question.
    HWND box = GetDlgItem(player.board, PictureBoxBase + 1);
    ASSERT_NE(box, nullptr);
    RECT place = {};
    GetWindowRect(box, &place);
    // Fitted into the 210-pixel square, border included.
    EXPECT_EQ(210, place.right - place.left);
    // The player enlarges the stored 180 x 120 picture: 120 * 210 / 180 = 140.
    EXPECT_EQ(140, place.bottom - place.top);
    // The box belongs to the player's process: its pixels are read from
    // the screen.
    SetForegroundWindow(player.window);
    Sleep(500);
    HDC screen = GetDC(nullptr);
    int middle = (place.top + place.bottom) / 2;
    // A quarter and three quarters across, well away from the seam where enlarging mixes red and
    // blue.
    COLORREF left = GetPixel(screen, place.left + (place.right - place.left) / 4, middle);
    COLORREF right = GetPixel(screen, place.left + 3 * (place.right - place.left) / 4, middle);
    ReleaseDC(nullptr, screen);
    // The pixels were read before this, because the box disappears with the player.
    EXPECT_EQ(0u, closePlayer(&player));
    // Compared without a tolerance, so the screen must have enough colour depth to show pure red
    // and blue exactly.
    EXPECT_EQ(RGB(255, 0, 0), left);
    EXPECT_EQ(RGB(0, 0, 255), right);
}

TEST(Quizmake, KeepPicturesStoresThePicturesAtTheirOwnSize)
{
    std::string folder = freshTempFolder("quizmake-keep-pictures");
    CreateDirectoryA((folder + "\\images").c_str(), nullptr);
    writeFileBytes(folder + "\\couleurs.toml", OnePictureQuiz);
    std::string large = twoColourPicture(Jpeg, 1600, 1200);
    // This PNG is larger than 420 pixels, unlike the one in the test before, so scaling would
    // show.
    writeFiles(folder, {{"images\\drapeau.png", twoColourPicture(Png, 900, 450)}, {"grand.jpg", large}});

    MakerRun run = runQuizmake("couleurs.toml -o couleurs.exe --keep-pictures", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    std::map<std::string, std::string> resources = quizResources(folder + "\\couleurs.exe");
    // The reveal picture needs no conversion, so with --keep-pictures it has to be the original
    // file byte for byte.
    EXPECT_TRUE(resources[revealKey(1)] == large) << "the JPEG was encoded anew";
    // The PNG still becomes a picture the player decodes, at its own size.
    EXPECT_EQ(JpegPicture, mediaTypeOf(resources[mediaKey(1)]));
    EXPECT_EQ(std::make_pair(900, 450), pictureSize(resources[mediaKey(1)]));

    // The same source without the option shows that it was the option that kept the size: 900 x
    // 450 comes down to 420 x 210, since 450 * 420 / 900 = 210.
    EXPECT_EQ(0u, runQuizmake("couleurs.toml -o scaled.exe", folder).exitCode);
    EXPECT_EQ(std::make_pair(420, 210), pictureSize(quizResources(folder + "\\scaled.exe")[mediaKey(1)]));
}

// The largest quiz the record can hold: 90 picture questions whose two
// answers, question text and caption each have 259 characters.
std::string oversizedSource(size_t *dataSize)
{
    // The longest text a field accepts. The source therefore breaks no rule for a single field,
    // and what gets it refused is the total.
    std::string text(259, 'x');
    std::string source =
        "kind = \"picture\"\ntitle = \"T\"\nanswers-per-question = 2\nreveal = \"caption\"\ncodes = [";
    // One code for each question, as a different number would be refused for its own reason. TOML
    // allows the comma after the last one.
    for (int i = 0; i < 90; ++i)
        source += "\"c\",";
    source += "]\n";
    for (int i = 0; i < 90; ++i)
        source += "[[question]]\nanswer = \"" + text + "\"\nsecond-answer = \"" + text + "\"\ntext = \""
                  + text + "\"\ncaption = \"" + text + "\"\nmedia = \"a.bmp\"\n";
    // 4 count bytes, "T|" and four empty header texts, 3 texts and '|' per
    // question, the reveal byte, a caption and '|' per question, 3 colour bytes.
    *dataSize = 4 + 2 + 4 + 90 * 3 * 260 + 1 + 90 * 260 + 3;
    // The size comes to 10 + 70,200 + 1 + 23,400 + 3 = 93,614 bytes. The codes aren't counted,
    // because they are stored in a resource of their own.
    return source;
}

// One source with one mistake. The message is a part of the expected output, which may hold more
// text before and after it.
struct BrokenSource {
    const char *name;
    std::string source;
    std::map<std::string, std::string> media;
    std::string arguments; // after "broken.toml -o broken.exe"
    std::string message;
};

TEST(Quizmake, RefusesBrokenSourcesWithAMessageAndWritesNothing)
{
    const std::string good = u8"kind = \"picture\"\ntitle = \"Formes\"\ncodes = [\"un\"]\n"
                             u8"[[question]]\nanswer = \"carré\"\nmedia = \"a.bmp\"\n";
    // The media file of most cases is good, so that the mistake under test is the one that gets
    // the source refused.
    const std::map<std::string, std::string> picture = {{"a.bmp", bmpPicture(1, 2, 3)}};
    size_t oversize = 0;
    std::string oversized = oversizedSource(&oversize);
    BrokenSource cases[] = {
        {"syntax", "kind = \"text\ntitle = \"T\"\n", {}, "", "broken.toml:1: error: not valid TOML"},
        {"not 1252", std::string(good).replace(good.find("Formes"), 6, u8"Ŝtar"), picture, "",
         u8"broken.toml:2: error: title: character Ŝ (U+015C) cannot be written in Windows-1252"},
        {"too long", std::string(good).replace(good.find("Formes"), 6, std::string(300, 'e')), picture, "",
         "broken.toml:2: error: title: the text is 300 bytes in Windows-1252, 41 over the limit of 259"},
        {"bar", std::string(good).replace(good.find("Formes"), 6, "a|b"), picture, "",
         "broken.toml:2: error: title: the character '|' is not allowed"},
        {"line break in code", std::string(good).replace(good.find("\"un\""), 4, "\"u\\r\\nn\""), picture, "",
         "broken.toml:3: error: codes[1]: a line break is not allowed"},
        {"three answers", "answers-per-question = 3\n" + good, picture, "",
         "broken.toml:1: error: answers-per-question: must be 1 or 2"},
        {"code count", std::string(good).replace(good.find("\"un\""), 4, "\"un\", \"deux\""), picture, "",
         "broken.toml:3: error: codes: 2 codes for 1 question"},
        {"media missing", good, {}, "", "broken.toml:6: error: question[1].media: 'a.bmp' cannot be read"},
        {"media of another kind", std::string(good).replace(0, 16, "kind = \"audio\""), picture, "",
         "broken.toml:6: error: question[1].media: 'a.bmp' is a BMP picture, but an audio quiz needs MP3 clips"},
        {"video not avi",
         std::string(good).replace(0, 16, "kind = \"video\""),
         {{"a.bmp", mp3Clip('x')}},
         "",
         "question[1].media: 'a.bmp' is an MP3 clip, but a video quiz needs MP4 (or AVI) videos"},
        {"not media",
         std::string(good).replace(0, 16, "kind = \"audio\""),
         {{"a.bmp", "plain text"}},
         "",
         "question[1].media: 'a.bmp' is not a picture, MP3, MP4 or AVI file"},
        {"not a picture",
         good,
         {{"a.bmp", "plain text"}},
         "",
         "broken.toml:6: error: question[1].media: 'a.bmp' cannot be decoded as a picture ("},
        {"picture cut short",
         good,
         {{"a.bmp", twoColourPicture(Png, 8, 8).substr(0, 40)}},
         "",
         "broken.toml:6: error: question[1].media: 'a.bmp' cannot be decoded as a picture ("},
        {"reveal not decodable",
         "reveal = \"picture\"\n" + good + "reveal-picture = \"b.gif\"\n",
         {{"a.bmp", bmpPicture(1, 2, 3)}, {"b.gif", "GIF89a and nothing more"}},
         "",
         "broken.toml:8: error: question[1].reveal-picture: 'b.gif' cannot be decoded as a picture ("},
        {"png in an audio quiz",
         std::string(good).replace(0, 16, "kind = \"audio\""),
         {{"a.bmp", twoColourPicture(Png, 8, 8)}},
         "",
         "question[1].media: 'a.bmp' is a PNG picture, but an audio quiz needs MP3 clips"},
        {"reveal not a picture",
         "reveal = \"picture\"\n" + good + "reveal-picture = \"b.mp3\"\n",
         {{"a.bmp", bmpPicture(1, 2, 3)}, {"b.mp3", mp3Clip('b')}},
         "",
         "broken.toml:8: error: question[1].reveal-picture: 'b.mp3' is an MP3 clip, but a picture quiz needs"},
        {"too large", oversized, picture, "",
         "broken.toml: error: the quiz is " + std::to_string(oversize - 65535)
             + " bytes too large: its data comes to " + std::to_string(oversize) + " bytes"},
        {"Windows path", std::string(good).replace(good.find("a.bmp"), 5, "images\\a.bmp"), picture, "",
         "broken.toml:6: error: question[1].media: a backslash \\ in double quotes starts a special sign (\\n is "
         "a line break, \\t a tab): write the path with / (media = \"images/a.bmp\") or put it in single quotes "
         "(media = 'images\\a.bmp')"},
        {"picture given as the source",
         twoColourPicture(Png, 8, 8),
         {},
         "",
         "broken.toml: error: this file is a PNG picture, not a quiz source: a quiz source is a text file (.toml)"},
        {"player missing", good, picture, " --player Z:\\no\\such\\player.exe",
         "Z:\\no\\such\\player.exe: error: the player cannot be read"},
        {"player unstripped", good, picture, " --player " + windowsPath(QUIZMAKE_EXE),
         "error: the player has a symbol table: strip it first"},
        {"player not a program", good, picture, " --player broken.toml",
         "broken.toml: error: the player is not a Windows program"},
    };
    for (const BrokenSource &c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = freshTempFolder("quizmake-broken");
        writeFileBytes(folder + "\\broken.toml", c.source);
        writeFiles(folder, c.media);
        // The extra arguments bring their own leading space, so an empty string adds nothing.
        MakerRun run = runQuizmake("broken.toml -o broken.exe" + c.arguments, folder);
        EXPECT_EQ(1u, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message))
            << "expected: " << c.message << "\ngot: " << run.output;
        // The refusal must come before anything is left under the final name or as a temporary
        // file.
        EXPECT_FALSE(fileExists(folder + "\\broken.exe"));
        EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());
    }
}

// A source that reads as TOML has every mistake of its fields, its media
// files and its texts told in the one run, and nothing is written.
TEST(Quizmake, ListsEveryMistakeOfASourceInOneRun)
{
    std::string folder = freshTempFolder("quizmake-all-at-once");
    // Each question has its own mistake: a misspelt field and an absent file, then a typographic
    // apostrophe and a clip in place of a picture, then a file that can't be decoded. The title
    // adds a warning that doesn't stop the quiz by itself.
    writeFileBytes(folder + "\\tout.toml", u8R"(kind = "picture"
title = "Un titre bien trop long pour le petit cadre du titre en haut du quiz"
[[question]]
anwser = "a"
media = "images/absente.png"
[[question]]
answer = "l’île"
media = "son.mp3"
[[question]]
answer = "c"
media = "casse.gif"
)");
    // images/absente.png is left unwritten on purpose; the others exist but have the wrong
    // content.
    writeFiles(folder, {{"son.mp3", mp3Clip('s')}, {"casse.gif", "GIF89a and nothing more"}});
    MakerRun run = runQuizmake("tout.toml -o tout.exe", folder);
    EXPECT_EQ(1u, run.exitCode);
    const std::string expected[] = {
        "tout.toml: warning: title: \"Un titre bien trop long",
        u8"tout.toml:7: warning: question[2].answer: \"l’île\" written \"l'île\": a keyboard types ' , not ’",
        "tout.toml:4: error: question[1].anwser: unknown field (did you mean \"answer\"?)",
        "tout.toml:3: error: question[1].answer: missing (the expected answer)",
        "tout.toml:5: error: question[1].media: 'images/absente.png' cannot be read (looked for " + folder
            + "\\images\\absente.png)",
        "tout.toml:8: error: question[2].media: 'son.mp3' is an MP3 clip, but a picture quiz needs pictures",
        "tout.toml:11: error: question[3].media: 'casse.gif' cannot be decoded as a picture (",
    };
    for (const std::string &message : expected)
        EXPECT_NE(std::string::npos, run.output.find(message))
            << "expected: " << message << "\ngot: " << run.output;
    EXPECT_FALSE(fileExists(folder + "\\tout.exe"));
    EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());

    // The same words in French.
    run = runQuizmake("tout.toml -o tout.exe --lang fr", folder);
    EXPECT_EQ(1u, run.exitCode);
    // A selection of the messages above. Field names and file names stay as the source has them;
    // the words around them and the quotation marks change.
    const std::string french[] = {
        u8"tout.toml: attention: title: « Un titre bien trop long",
        u8"tout.toml:7: attention: question[2].answer: « l’île » écrit « l'île » : un clavier tape ' et non ’",
        u8"tout.toml:4: erreur: question[1].anwser: champ inconnu (vouliez-vous dire \"answer\" ?)",
        u8"tout.toml:5: erreur: question[1].media: 'images/absente.png' ne peut pas être lu (cherché ici : "
            + folder + u8"\\images\\absente.png)",
        u8"tout.toml:8: erreur: question[2].media: 'son.mp3' est un son MP3, mais un quiz d'images demande des images",
    };
    for (const std::string &message : french)
        EXPECT_NE(std::string::npos, run.output.find(message))
            << "expected: " << message << "\ngot: " << run.output;
    EXPECT_FALSE(fileExists(folder + "\\tout.exe"));
}

// The whole way of an answer written with a word processor's apostrophe,
// in a quiz without codes: the pupil types the keyboard's apostrophe and
// is right, and the code box stays empty.
TEST(Quizmake, AWordProcessorsAnswerIsFoundAsAPupilTypesItAndNoCodesShowNothing)
{
    std::string folder = freshTempFolder("quizmake-typed");
    // The answer has a curly apostrophe and two no-break spaces, none of which a pupil would type.
    // There is no codes field at all.
    writeFileBytes(folder + "\\iles.toml",
                   u8"kind = \"text\"\ntitle = \"Îles\"\n"
                   u8"[[question]]\nanswer = \"l’île\u00A0de\u00A0Ré\"\ntext = \"Où ?\"\n"
                   u8"[[question]]\nanswer = \"Corse\"\ntext = \"Et là ?\"\n");
    MakerRun run = runQuizmake("iles.toml -o iles.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos,
              run.output.find(u8"iles.toml:4: warning: question[1].answer: \"l’île\u00A0de\u00A0Ré\" "
                              u8"written \"l'île de Ré\""))
        << run.output;

    PlayerProcess player;
    ASSERT_TRUE(startPlayerWithBoard(folder + "\\iles.exe", &player));
    // Before an answer is given the code label holds six spaces. It has to be empty at the end, so
    // the two states can be told apart.
    EXPECT_EQ("      ", controlText(player.window, CodeLabelId));
    HWND field = GetDlgItem(player.board, AnswerFieldBase + 1);
    // As typed on a keyboard: plain apostrophe and spaces (this file's
    // literals are Windows-1252).
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("L'île de Ré"));
    // A Tab key being released: repeat count 1, scan code 0F in bits 16 to 23, and bits 30 and 31
    // set as they are for a key that goes up. Setting the text alone isn't typing; the verdict is
    // looked for after this key.
    SendMessageA(field, WM_KEYUP, VK_TAB, 1 | (0x0F << 16) | (3u << 30));
    EXPECT_EQ("BRAVO", controlText(player.board, VerdictLabelBase + 1));
    // One right answer out of two questions, in the label of the main window rather than on the
    // board.
    EXPECT_EQ(" 1 / 2", controlText(player.window, ScoreLabelId));
    EXPECT_EQ("", controlText(player.window, CodeLabelId));
    EXPECT_EQ(0u, closePlayer(&player));
}

TEST(Quizmake, AFailedMakeLeavesTheEarlierQuizAsItWas)
{
    std::string folder = freshTempFolder("quizmake-keep");
    writeFileBytes(folder + "\\quiz.toml", "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n"
                                           "[[question]]\nanswer = \"a\"\ntext = \"q\"\n");
    ASSERT_EQ(0u, runQuizmake("quiz.toml -o quiz.exe", folder).exitCode);
    std::string earlier = readFileBytes(folder + "\\quiz.exe");
    // The same source and the same output name, with a player that is refused for its symbol
    // table.
    MakerRun run = runQuizmake("quiz.toml -o quiz.exe --player " + windowsPath(QUIZMAKE_EXE), folder);
    EXPECT_EQ(1u, run.exitCode);
    EXPECT_NE(std::string::npos, run.output.find("error: the player has a symbol table")) << run.output;
    // The earlier quiz must keep its exact bytes, so the output can't be opened for writing before
    // the player has been accepted.
    EXPECT_TRUE(earlier == readFileBytes(folder + "\\quiz.exe"));
    EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());
}

TEST(Quizmake, WrongCommandLinesGiveTheUsage)
{
    std::string folder = freshTempFolder("quizmake-usage");
    // In turn: nothing at all, no output, no source, two sources, an unknown option, and two
    // options that belong to making a quiz and are refused together with --dump.
    for (const char *arguments : {"", "quiz.toml", "-o out.exe", "a.toml b.toml -o x.exe", "--bogus a -o b",
                                  "--dump q.exe -o d --player p.exe", "--dump q.exe -o d --keep-pictures"}) {
        MakerRun run = runQuizmake(arguments, folder);
        EXPECT_EQ(2u, run.exitCode) << arguments;
        EXPECT_NE(std::string::npos, run.output.find("usage: quizmake SOURCE.toml -o QUIZ.exe")) << arguments;
    }
    // A well-formed command line with an absent file is a different kind of failure: exit code 1
    // and a message naming the file.
    MakerRun source = runQuizmake("absent.toml -o out.exe", folder);
    EXPECT_EQ(1u, source.exitCode);
    EXPECT_NE(std::string::npos, source.output.find("absent.toml: error: the source file cannot be read"));
    // The same distinction holds for --dump, whose input is an executable instead of a source.
    MakerRun dump = runQuizmake("--dump absent.exe -o out", folder);
    EXPECT_EQ(1u, dump.exitCode);
    EXPECT_NE(std::string::npos, dump.output.find("absent.exe: error: cannot be opened")) << dump.output;
}

} // namespace
