// Plays the game through its real window, as a pupil would with the mouse and
// the keyboard: the real dialogs, clock and random generator, clicks and keys
// sent to the widgets, message boxes closed with their OK button.
//
//   tarvelo_drive learning <shots-dir>   a few bead clicks in the learning mode
//   tarvelo_drive series <shots-dir>     registers a pupil and plays a whole series
//   tarvelo_drive keyboard <shots-dir>   the same series with the keyboard alone:
//                                        keys sent to the window, never a click
// A third argument opens the window "maximised" or "fullscreen" (by F11)
// rather than as the game opens it; its size is kept in ./tarvelo-drive.ini.
//
// Screenshots of the whole screen are taken with ImageMagick's `import`. With
// PULSE_SERVER set (scripts/play-series.sh starts a server with a null
// output), the driver also listens to the server: the sound streams the game
// opens and what the null output's monitor records.
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/fenetre.h"
#include "window/gardeecran.h"
#include "window/marquestiges.h"
#include "window/picturebutton.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Listens to the sound server while the game plays: new playback streams
// (`pactl subscribe`) and the null sink's monitor (`parec`, 16-bit mono).
class EcouteServeur {
public:
    EcouteServeur() {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            return;
        evenements_.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        monitor_.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=tarvelo_nul.monitor"), QStringLiteral("--raw"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        actif_ = evenements_.waitForStarted(3000) && monitor_.waitForStarted(3000);
        // parec's output is read as it comes, so that its pipe never fills.
        QObject::connect(&monitor_, &QProcess::readyReadStandardOutput,
                         [this] { compter(monitor_.readAllStandardOutput()); });
    }
    ~EcouteServeur() {
        for (QProcess* p : {&evenements_, &monitor_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(1000);
            }
    }
    void rapport() {
        if (!actif_) {
            std::printf("sound server: not listened to (PULSE_SERVER unset or tools missing)\n");
            return;
        }
        QTest::qWait(500);
        compter(monitor_.readAllStandardOutput());
        const QString journal = QString::fromLocal8Bit(evenements_.readAllStandardOutput());
        std::printf("sound server: %lld playback streams opened by the game, %.2f s of sound "
                    "recorded on the null output (%.1f s listened to)\n",
                    static_cast<long long>(journal.count(QStringLiteral("'new' on sink-input"))),
                    audibles_ / 44100.0, total_ / 44100.0);
    }
    // The streams playing now, as `pactl list short sink-inputs` shows them.
    static QString fluxEnCours() {
        QProcess p;
        p.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!p.waitForFinished(3000))
            return QStringLiteral("(no answer)");
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

private:
    void compter(const QByteArray& brut) {
        reste_ += brut;
        const auto* e = reinterpret_cast<const qint16*>(reste_.constData());
        const qsizetype n = reste_.size() / 2;
        for (qsizetype i = 0; i < n; ++i)
            if (std::abs(int(e[i])) > 500)
                ++audibles_;
        total_ += n;
        reste_ = reste_.mid(n * 2);
    }

    QProcess evenements_;
    QProcess monitor_;
    QByteArray reste_;
    bool actif_ = false;
    qint64 audibles_ = 0;
    qint64 total_ = 0;
};

class Driver {
public:
    Driver(TForm1& form, QString shots, QString prefix = {})
        : form_(form), shots_(std::move(shots)), prefix_(std::move(prefix)) {
        // Closes every message box with OK, as the pupil would, and notes its text.
        auto* closer = new QTimer(&form);
        QObject::connect(closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                const QString text = box->text();
                const bool fin = text.startsWith(QStringLiteral("C'est fini pour cette fois."));
                if (fin && !fin_.isValid())
                    fin_.start();
                std::printf("message box: %s\n", qPrintable(text));
                if (fin)
                    snap(prefix_ + QStringLiteral("fin-de-serie.png"));
                if (clavier_)
                    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
                else
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        // Goes on from the big screens once they take keys and clicks, as the
        // pupil would, after a picture of each.
        auto* suivant = new QTimer(&form);
        QObject::connect(suivant, &QTimer::timeout, [this] {
            for (EcranGrand* ecran : {static_cast<EcranGrand*>(form_.ecranConsigne()),
                                      static_cast<EcranGrand*>(form_.ecranFin())}) {
                if (ecran->isHidden() || !ecran->estArme())
                    continue;
                const bool fin = ecran == form_.ecranFin();
                std::printf("screen: %s\n", qPrintable(fin ? form_.ecranFin()->texte()
                                                           : form_.ecranConsigne()->texte()));
                snap(prefix_ +
                     (fin ? QStringLiteral("fin-de-serie.png") : QStringLiteral("consigne.png")));
                if (clavier_)
                    QTest::keyClick(form_.windowHandle(), Qt::Key_Return);
                else
                    QTest::mouseClick(ecran->bouton(), Qt::LeftButton);
            }
        });
        suivant->start(400);
        closer->start(400);
    }

    // Until the big screens are gone (the timer above goes on from them).
    void attendreEcrans() {
        const bool partis = QTest::qWaitFor(
            [this] { return form_.ecranConsigne()->isHidden() && form_.ecranFin()->isHidden(); },
            8000);
        if (!partis)
            std::printf("a big screen stayed shown\n");
        // What follows them ("Commencer", the end panel) waits its own moment.
        if (!QTest::qWaitFor(
                [this] { return form_.gardeCommencer().estArme() && form_.gardeFin().estArme(); },
                3000))
            std::printf("what follows a big screen stayed guarded\n");
        pause(300);
    }

    void learning() {
        pause(800);
        snap(QStringLiteral("accueil.png"));
        click(form_.ui().BitBtn6);
        // 1 hundred (upper 6 → 10 on the tens), 7 units: 1 + 10*10... set 2 hundreds, 7 tens? Keep
        // it simple.
        clickBead(QStringLiteral("centa2"));
        clickBead(QStringLiteral("dizai7"));
        clickBead(QStringLiteral("dizai1"));
        clickBead(QStringLiteral("unite6"));
        clickBead(QStringLiteral("unite3"));
        clickBead(QStringLiteral("unite4"));
        form_.ui().MenuItem10->trigger();
        pause(500);
        std::printf("abacus shows %s\n", qPrintable(form_.ui().Label2->text()));
        snap(QStringLiteral("apprentissage.png"));
        click(form_.ui().Button3);
        pause(300);
    }

    bool series() {
        pause(800);
        auto* nom = form_.ui().Edit2;
        QTest::mouseDClick(nom, Qt::LeftButton);
        typeText(nom, QStringLiteral("Zoé"));
        pause(300);
        click(form_.ui().Button5);
        // Then chosen in the roster, as a pupil coming back would: the arrow key picks the name.
        auto* roster = form_.ui().ComboBox1;
        roster->setFocus();
        QTest::keyClick(roster, Qt::Key_Down);
        pause(300);
        std::printf("chosen: %s, level %d\n", qPrintable(form_.etat().joueur), form_.etat().niveau);
        snap(QStringLiteral("inscription.png"));
        click(form_.ui().BitBtn1); // "Jouer": the instruction screen, then its button
        attendreEcrans();
        snap(QStringLiteral("pret.png"));
        EcouteServeur ecoute;
        QElapsedTimer serie;
        serie.start();
        click(form_.ui().CommenceImg);

        bool premier = true;
        while (form_.ui().Fini->isHidden()) {
            if (premier) {
                // A pupil who validates without moving a bead, then with one ten, then asks
                // for the answer: the value box turns orange, then the wrong rods are marked.
                click(form_.ui().Image2);
                snap(QStringLiteral("erreur-boite.png"));
                clickBead(QStringLiteral("dizai1"));
                click(form_.ui().Image2);
                std::printf("after the second wrong answer to %s: %s shown, rods marked at x = ",
                            qPrintable(form_.ui().Label6->text()),
                            qPrintable(form_.ui().Label2->text()));
                if (form_.etat().marquesTiges)
                    for (int x : form_.etat().marquesTiges->centres())
                        std::printf("%d ", x);
                std::printf("\nstreams playing: %s\n", qPrintable(EcouteServeur::fluxEnCours()));
                snap(QStringLiteral("erreur-tiges.png"));
                snap(QStringLiteral("reponse-possible.png"));
                click(form_.ui().Button2);
                snap(QStringLiteral("reponse.png"));
                click(form_.ui().BitBtn5);
                premier = false;
                continue;
            }
            if (!answerPlacing())
                break;
        }
        const double seconds = (serie.elapsed() - (fin_.isValid() ? fin_.elapsed() : 0)) / 1000.0;
        attendreEcrans();
        pause(500);
        snap(QStringLiteral("fini.png"));
        std::printf("series lasted %.3f s (nominal %.1f s); points %d; level now %d\n", seconds,
                    form_.minuterieSerie().interval() * 100 / 1000.0, form_.etat().points,
                    form_.etat().niveau);
        QFile record(QStringLiteral("./Eleves/ZRKT1/Zoé"));
        if (!record.open(QIODevice::ReadOnly)) {
            std::printf("no record file!\n");
            return false;
        }
        std::printf("record file:\n%s", record.readAll().constData());
        ecoute.rapport();
        click(form_.ui().BitBtn4); // "Quitter"
        return true;
    }

    // The whole series with keys only, sent to the window as a keyboard would.
    bool keyboardSeries() {
        clavier_ = true;
        pause(800);
        snap(prefix_ + QStringLiteral("accueil.png"));
        // The focus starts on the roster; Tab reaches the name field ("Jouer"
        // is disabled while nobody is chosen).
        key(Qt::Key_Tab);
        typeKeys(QStringLiteral("Léo"));
        key(Qt::Key_Tab); // "Inscrire"
        key(Qt::Key_Space);
        pause(300);
        std::printf("chosen: %s, level %d\n", qPrintable(form_.etat().joueur), form_.etat().niveau);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier); // "Jouer"
        snap(prefix_ + QStringLiteral("inscription.png"));
        key(Qt::Key_Return);
        attendreEcrans();
        snap(prefix_ + QStringLiteral("pret.png"));
        std::printf("focus on %s\n", qPrintable(focusName()));
        key(Qt::Key_Space); // the start picture
        pause(300);
        int questions = 0;
        while (form_.ui().Fini->isHidden()) {
            if (!answerWithKeys())
                break;
            if (++questions == 3)
                snap(prefix_ + QStringLiteral("question.png"));
        }
        attendreEcrans();
        pause(500);
        snap(prefix_ + QStringLiteral("fini.png"));
        std::printf("questions answered: %d; points %d; level now %d; focus on %s\n", questions,
                    form_.etat().points, form_.etat().niveau, qPrintable(focusName()));
        QFile record(QStringLiteral("./Eleves/ZRKT1/Léo"));
        if (!record.open(QIODevice::ReadOnly)) {
            std::printf("no record file!\n");
            return false;
        }
        const QByteArray text = record.readAll();
        std::printf("record file:\n%s", text.constData());
        // "Quitter" on the end panel: Tab chooses "Continuer", twice more "Quitter", then Enter.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        std::printf("quitting from %s\n", qPrintable(focusName()));
        key(Qt::Key_Return);
        return text.count('\n') >= 4;
    }

private:
    QString focusName() const {
        QWidget* w = form_.ui().centralwidget->focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(form_.windowHandle(), k, m);
        pause(60);
    }

    void typeKeys(const QString& text) {
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, form_.windowHandle(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
            pause(60);
        }
    }

    // Sets the number asked with the arrow keys; no key once the series has ended.
    bool answerWithKeys() {
        if (!gestes::placerAuClavier(form_, form_.ui().Label6->text().toInt(), [this](Qt::Key k) {
                if (form_.ui().Fini->isHidden())
                    key(k);
            }))
            return false;
        if (!form_.ui().Fini->isHidden())
            return false;
        key(Qt::Key_Tab); // from the abacus to the validation picture
        // The series may end meanwhile: Enter would then press "Continuer".
        if (!form_.ui().Fini->isHidden())
            return false;
        key(Qt::Key_Return);
        pause(150);
        return true;
    }

    // Sets the number asked on the abacus, bead by bead, then validates.
    bool answerPlacing() {
        for (const QString& bead : gestes::boulesPour(form_.ui().Label6->text().toInt())) {
            if (!form_.ui().Fini->isHidden())
                break;
            clickBead(bead);
        }
        if (!form_.ui().Fini->isHidden())
            return false;
        click(form_.ui().Image2);
        return true;
    }

    // Types each character as a key press carrying its text (also accented letters).
    static void typeText(QWidget* w, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
            QTest::qWait(120);
        }
    }

    void clickBead(const QString& name) {
        if (auto* bead = form_.trouverComme<PictureButton>(name))
            click(bead, QPoint(45, 31));
    }

    void click(QWidget* w, QPoint at = {}) {
        if (w->isHidden() || !w->isEnabled())
            return;
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        pause(350);
    }

    static void pause(int ms) { QTest::qWait(ms); }

    void snap(const QString& file) {
        if (shots_.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), shots_ + "/" + file});
    }

    TForm1& form_;
    QString shots_;
    QString prefix_;
    bool clavier_ = false;
    QElapsedTimer fin_;
};

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const ResourceTable resources = ResourceTable::catalogue();
    ApplicationTarvelo app(argc, argv, resources);
    const QString scenario =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("learning");
    const QString shots = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString etat = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // The game's modules as built beside the program, for its sounds.
    QtServices services({QStringLiteral(TARVELO_MODULES_CONSTRUITS)});
    QSettings reglages(QStringLiteral("tarvelo-drive.ini"), QSettings::IniFormat);
    const std::unique_ptr<TForm1> jeu = demarrer(app, services.services(), resources, reglages);
    TForm1& form = *jeu;
    if (etat == QStringLiteral("maximised"))
        form.showMaximized();

    int result = 0;
    // After the start's own move of the window within the screen.
    QTimer::singleShot(300, [&] {
        form.activateWindow();
        if (etat == QStringLiteral("fullscreen"))
            QTest::keyClick(form.windowHandle(), Qt::Key_F11);
        QTest::qWait(700);
        Driver driver(form, shots, etat.isEmpty() ? QString() : etat + QLatin1Char('-'));
        if (scenario == QStringLiteral("series"))
            result = driver.series() ? 0 : 1;
        else if (scenario == QStringLiteral("keyboard"))
            result = driver.keyboardSeries() ? 0 : 1;
        else
            driver.learning();
        fenetre::sauver(form, reglages);
        QCoreApplication::exit(result);
    });
    app.exec();
    return result;
}
