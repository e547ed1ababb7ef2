/*
 * Turns the argument list into a LigneDeCommande. Options with a value are described in one table
 * that serves both to declare them to the parser and to copy their values into the fields.
 * Anything that should end the program at once, such as help or a mistake, goes through finir,
 * which sets terminer; an ordinary result leaves it false.
 */
#include "app/lignedecommande.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

// Options that take a value, and the field that receives it: a new one is a
// new row here and a new field of LigneDeCommande.
struct OptionAValeur {
    QCommandLineOption option;
    // A pointer to member, so that one loop can fill whichever field the row names.
    QString LigneDeCommande::*champ;
};

QList<OptionAValeur> optionsAValeur() {
    return {
        {QCommandLineOption(QStringLiteral("dossier"),
                            QStringLiteral("Démarre le jeu dans le dossier de classe DOSSIER "
                                           "(créé s'il n'existe pas) : les fiches des élèves "
                                           "sont dans DOSSIER/Eleves/ZRKT1/."),
                            QStringLiteral("DOSSIER")),
         &LigneDeCommande::dossier},
        {QCommandLineOption(QStringLiteral("bilan"),
                            QStringLiteral("Écrit le bilan de la classe dans FICHIER (.csv ou "
                                           ".pdf, selon l'extension) sans ouvrir de fenêtre, "
                                           "puis s'arrête. Un FICHIER qui finit par "
                                           "-journal.csv reçoit toutes les réponses de tous "
                                           "les élèves, une ligne chacune."),
                            QStringLiteral("FICHIER")),
         &LigneDeCommande::bilan},
        {QCommandLineOption(QStringLiteral("importer"),
                            QStringLiteral("Inscrit les élèves de la liste FICHIER (texte ou "
                                           "CSV) sans ouvrir de fenêtre, affiche ce qui a été "
                                           "fait, puis s'arrête. Les prénoms sont lus dans la "
                                           "colonne que la ligne de titres nomme « Prénom » ; "
                                           "sans ligne de titres, dans la première colonne."),
                            QStringLiteral("FICHIER")),
         &LigneDeCommande::importer},
        {QCommandLineOption(QStringLiteral("effacer"),
                            QStringLiteral("Efface définitivement l'élève PRÉNOM (sa fiche, ses "
                                           "réglages, son journal, les renvois de ses anciens "
                                           "prénoms), dans la classe ou dans les archives "
                                           "(Archives/PRÉNOM), après confirmation sur le "
                                           "terminal, puis s'arrête."),
                            QStringLiteral("PRÉNOM")),
         &LigneDeCommande::effacer},
        {QCommandLineOption(QStringLiteral("donnees"),
                            QStringLiteral("Copie dans le dossier DOSSIER, donné après le prénom, "
                                           "tous les fichiers de l'élève PRÉNOM avec un résumé "
                                           "lisible, puis s'arrête."),
                            QStringLiteral("PRÉNOM")),
         &LigneDeCommande::donnees},
    };
}

// Takes no value, hence its place outside the table. It is accepted without --effacer too, and
// then merely sets the field.
const QCommandLineOption
    confirme(QStringLiteral("oui"),
             QStringLiteral("Avec --effacer : efface sans poser de question."));

const QCommandLineOption dossierPersonnel(
    QStringLiteral("dossier-personnel"),
    QStringLiteral("Démarre le jeu dans le dossier personnel de l'utilisateur, comme depuis "
                   "le menu des applications (sans effet avec --dossier)."));

// The shell leaves "~" alone in "--dossier=~/CE1", and a desktop entry never
// expands it: the program does, for "~" and "~/..." only.
QString sansTilde(const QString& valeur) {
    // "~/CE1" becomes the home folder followed by "/CE1": mid(1) drops the tilde and keeps the
    // slash. A form such as "~autre/CE1" is returned unchanged.
    if (valeur == QLatin1String("~"))
        return QDir::homePath();
    if (valeur.startsWith(QLatin1String("~/")))
        return QDir::homePath() + valeur.mid(1);
    return valeur;
}

// Guarantees a final newline without doubling one already there, since help text and error
// messages do not all end the same way.
LigneDeCommande finir(int code, const QString& texte) {
    LigneDeCommande ligne;
    ligne.terminer = true;
    ligne.codeSortie = code;
    ligne.texte = texte.endsWith(QLatin1Char('\n')) ? texte : texte + QLatin1Char('\n');
    return ligne;
}

} // namespace

// The checks run in order: parsing errors, help, version, leftover arguments, then option values.
// So --help together with an empty --bilan= still prints the help, while --help with an unknown
// option gives the error.
LigneDeCommande lireLigneDeCommande(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Apprendre à lire et à placer les nombres sur un boulier (CE1).\n"
                       "Les fiches des élèves sont dans Eleves/ZRKT1/, sous le dossier de "
                       "travail ou sous le dossier donné par --dossier."));
    // Qt's own help option would also offer --help-all, for Qt's options, which
    // this command line does not take.
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du jeu."));
    parser.addOption(aide);
    parser.addOption(version);
    const QList<OptionAValeur> avecValeur = optionsAValeur();
    for (const OptionAValeur& o : avecValeur)
        parser.addOption(o.option);
    parser.addOption(dossierPersonnel);
    parser.addOption(confirme);
    // This only describes the argument in the help text; the parser enforces nothing, so the
    // number of arguments is checked by hand below.
    parser.addPositionalArgument(QStringLiteral("DOSSIER"),
                                 QStringLiteral("Avec --donnees : le dossier qui reçoit la copie."),
                                 QStringLiteral("[DOSSIER]"));

    // parse, unlike process, neither prints nor exits, which leaves both to the caller. The parser
    // takes the first item as the program's name, so an empty list is given one.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("tarvelo")} : arguments))
        return finir(1, parser.errorText());
    if (parser.isSet(aide))
        return finir(0, parser.helpText());
    if (parser.isSet(version))
        return finir(0, QCoreApplication::applicationName() + QLatin1Char(' ') +
                            QCoreApplication::applicationVersion());
    // --donnees PRÉNOM DOSSIER: the one argument that is no option's.
    QStringList positionnels = parser.positionalArguments();
    QString dossierDonnees;
    // In "--donnees PRÉNOM DOSSIER" the parser gives PRÉNOM to the option and leaves DOSSIER as a
    // positional argument.
    if (parser.isSet(QStringLiteral("donnees"))) {
        if (positionnels.isEmpty())
            return finir(1, QStringLiteral("L'option --donnees attend un prénom puis un dossier : "
                                           "tarvelo --donnees PRÉNOM DOSSIER."));
        // Taken out of the list, so that whatever remains is an argument too many for the test
        // below.
        dossierDonnees = sansTilde(positionnels.takeFirst());
    }
    // Without --donnees a single stray word is already refused here.
    if (!positionnels.isEmpty())
        return finir(1, QStringLiteral("Argument inattendu : ") + positionnels.constFirst());

    LigneDeCommande ligne;
    for (const OptionAValeur& o : avecValeur) {
        if (!parser.isSet(o.option))
            continue;
        // When an option is repeated, the parser gives its last value: "--bilan a.csv --bilan
        // b.pdf" keeps b.pdf.
        const QString valeur = parser.value(o.option);
        // Refused because an empty field means that the option was not given; "--effacer=" would
        // otherwise pass unnoticed and the game would start.
        if (valeur.isEmpty())
            return finir(1, QStringLiteral("L'option --") + o.option.names().constFirst() +
                                QStringLiteral(" attend une valeur non vide."));
        // The tilde is expanded for every option of the table, the pupil's name included.
        ligne.*o.champ = sansTilde(valeur);
    }
    ligne.oui = parser.isSet(confirme);
    ligne.donneesDossier = dossierDonnees;
    // Tested after the loop has filled dossier, so that an explicit --dossier wins over
    // --dossier-personnel.
    if (ligne.dossier.isEmpty() && parser.isSet(dossierPersonnel))
        ligne.dossier = QDir::homePath();
    return ligne;
}
