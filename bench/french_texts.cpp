/*
 * Builds repeatable text for the benchmarks by drawing from a fixed sentence table. Each round
 * steps the caller's seed, picks a sentence and appends it, until a pick no longer fits. The seed
 * is written back, so successive calls with one variable continue the sequence.
 */
#include "french_texts.h"

// Sentences are picked by index, so adding, removing or reordering entries changes the text a
// given seed yields.
const char *const FrenchSentences[] = {
    "Quelle est la capitale de la France ?",
    "Quel fleuve traverse la ville de Lyon avant de rejoindre la Méditerranée ?",
    "Qui a écrit « Les Misérables » en 1862 ?",
    "Combien de côtés a un hexagone régulier ?",
    "Dans quelle région se trouve le château de Chambord ?",
    "Quel est le participe passé du verbe « prendre » ?",
    "Conjuguez le verbe « aller » à la première personne du pluriel au futur.",
    "Quelle est la couleur du cheval blanc d'Henri IV ?",
    "Quel animal pond des œufs et allaite ses petits ?",
    "Où se trouve la forêt de Brocéliande, selon la légende du roi Arthur ?",
    "Le mot « hôpital » prend-il un accent circonflexe ?",
    "Quelle est la fête nationale française, et en quelle année a-t-elle été choisie ?",
    "Écrivez en toutes lettres le nombre quatre-vingt-dix-sept.",
    "Quel est le plus long fleuve de France ?",
    "Nommez le peintre de « La Liberté guidant le peuple ».",
    "Quelle planète est surnommée la planète rouge ?",
    "Comment appelle-t-on un triangle dont les trois côtés sont égaux ?",
    "Quel est le féminin de « acteur » ?",
    "Complétez le proverbe : « Petit à petit, l'oiseau fait son… »",
    "Quelle mer borde la côte d'Azur ?",
    "En quelle année la Révolution française a-t-elle commencé ?",
    "Quel est le pluriel de « cheval » ?",
    "Paris",
    "la Loire",
    "Victor Hugo",
    "le Rhône",
    "six",
    "l'ornithorynque",
    "Centre-Val de Loire",
    "nous irons",
    "Eugène Delacroix",
    "le 14 juillet 1880",
    "équilatéral",
    "quatre-vingt-dix-sept",
    "Bravo, vous avez reconnu la forme géométrique !",
    "Le château fut construit sur ordre de François Ier à partir de 1519.",
    "Ce fleuve prend sa source au mont Gerbier-de-Jonc, en Ardèche.",
    "Le roman raconte la vie de Jean Valjean, ancien forçat devenu maire.",
    "Un bon élève relit toujours sa dictée avant de la rendre à la maîtresse.",
    "Les élèves de la classe de CM2 ont visité le musée du Louvre en février.",
};
// Counted here because the header declares the array without a size.
const int FrenchSentenceCount = sizeof FrenchSentences / sizeof FrenchSentences[0];

std::string frenchText(uint32_t *seed, int maxLength)
{
    std::string text;
    for (;;) {
        *seed = *seed * 1103515245u + 12345u;
        // The high half is used because the low bits of such a generator repeat after short
        // periods.
        const char *sentence = FrenchSentences[(*seed >> 16) % FrenchSentenceCount];
        std::string longer = text.empty() ? sentence : text + " " + sentence;
        // The pick that overflows is dropped, though the seed has already moved past it: at
        // maxLength 10, "Paris" then "six" makes 9 bytes, and a third pick cannot fit. A first
        // pick that is too long is cut instead: at 3, "Paris" gives "Par".
        if (static_cast<int>(longer.size()) > maxLength)
            return text.empty() ? longer.substr(0, maxLength) : text;
        text = longer;
    }
}
