#!/usr/bin/python3
"""Plays the real program as a screen reader does, over the accessibility bus.

Started inside a private session bus (dbus-run-session) with an X server:
    lecteur.py PROGRAMME DOSSIER_DE_CLASSE
The class folder holds the pupil Zoé at level 1, with series without a timer
(25 questions). The script turns the screen reader's switch on, listens to the
events a reader listens to, starts the program, and through the tree alone
(names, roles, actions, text) chooses Zoé, closes the instruction, starts the
series and answers every question. It checks what a reader would say: the
number asked, the abacus's value after each bead moved, a wrong and a right
answer, and the end of the series with its score. Every wait has a deadline.
Exit code: 0 passed, 1 failed, 77 the bus could not be reached (skipped).
"""
import os
import re
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Debian 12's library names the action's name getter deprecated and offers no other.
warnings.filterwarnings("ignore", message=".*get_action_name is deprecated")

ATTENTE = 10.0  # seconds, the longest any single wait may take
RODS = [("centaines", 100), ("dizaines", 10), ("unités", 1)]

evenements = []  # (type, role, name, detail1), in the order received
echecs = []


def dire(message):
    print(message, flush=True)


def echec(message):
    dire("ÉCHEC : " + message)
    echecs.append(message)


def pomper(secondes=0.05):
    fin = time.monotonic() + secondes
    contexte = GLib.MainContext.default()
    while time.monotonic() < fin:
        if not contexte.iteration(False):
            time.sleep(0.01)


def attendre(condition, quoi, delai=ATTENTE):
    """Runs the main loop until condition() gives a true value, or fails."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        pomper(0.05)
        try:
            valeur = condition()
        except GLib.Error:
            valeur = None
        if valeur:
            return valeur
    raise TimeoutError("attendu en vain (%.0f s) : %s" % (delai, quoi))


def nom(acc):
    try:
        return acc.get_name() or ""
    except GLib.Error:
        return ""


def role(acc):
    try:
        return acc.get_role_name() or ""
    except GLib.Error:
        return ""


def noter(event):
    try:
        source = event.source
        evenements.append((event.type, role(source), nom(source), event.detail1))
    except Exception as e:  # a reader never dies of one bad event
        evenements.append((event.type, "?", "(%s)" % e, 0))


def allumer_lecteur(session):
    """What a screen reader does when it starts: the switch on the a11y bus."""
    for propriete in ("IsEnabled", "ScreenReaderEnabled"):
        session.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
            GLib.Variant("(ssv)", ("org.a11y.Status", propriete, GLib.Variant("b", True))),
            None, Gio.DBusCallFlags.NONE, 5000, None)


def application(pid):
    bureau = Atspi.get_desktop(0)
    for i in range(bureau.get_child_count()):
        app = bureau.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            pass
    return None


def parcourir(acc, profondeur=0):
    """The tree as a reader walks it: showing objects only."""
    if acc is None or profondeur > 30:
        return
    yield acc
    try:
        n = acc.get_child_count()
    except GLib.Error:
        return
    for i in range(n):
        try:
            enfant = acc.get_child_at_index(i)
        except GLib.Error:
            continue
        if enfant is None:
            continue
        try:
            if not enfant.get_state_set().contains(Atspi.StateType.SHOWING):
                continue
        except GLib.Error:
            continue
        yield from parcourir(enfant, profondeur + 1)


def trouver(app, predicat):
    app.clear_cache()
    for acc in parcourir(app):
        if predicat(nom(acc), role(acc)):
            return acc
    return None


def par_nom(app, debut, roles=None):
    return trouver(app, lambda n, r: n.startswith(debut) and (roles is None or r in roles))


def presser(acc):
    if "Action" not in acc.get_interfaces():
        raise RuntimeError("« %s » n'a pas d'action" % nom(acc))
    for i in range(Atspi.Action.get_n_actions(acc)):
        if Atspi.Action.get_action_name(acc, i).lower() in ("press", "click", "appuyer"):
            Atspi.Action.do_action(acc, i)
            return
    raise RuntimeError("« %s » ne se presse pas" % nom(acc))


def annonces_depuis(debut):
    return [n for (t, r, n, d) in evenements[debut:]
            if t == "object:state-changed:showing" and r == "notification" and d == 1]


def attendre_annonce(debut, quoi, motif):
    def vue():
        for texte in annonces_depuis(debut):
            if re.search(motif, texte):
                return texte
        return None
    return attendre(vue, "l'annonce « %s » (%s)" % (motif, quoi))


def boules_pour(nombre):
    """The beads to press on an abacus at rest: the upper one for five, then the lower."""
    boules = []
    for tige, place in RODS:
        chiffre = nombre // place % 10
        if chiffre >= 5:
            boules.append((7, tige))
            chiffre -= 5
        if chiffre > 0:
            boules.append((chiffre, tige))
    return boules


def valeur_lue(app):
    etiquette = par_nom(app, "Nombre montré par le boulier")
    m = re.search(r" : (\d+)$", nom(etiquette)) if etiquette else None
    return int(m.group(1)) if m else None


def placer(app, nombre, verifier_chaque_boule):
    attendu = 0
    for numero, tige in boules_pour(nombre):
        boule = attendre(lambda: par_nom(app, "Boule %d de la tige des %s," % (numero, tige),
                                         ("push button",)),
                         "la boule %d des %s" % (numero, tige))
        debut = len(evenements)
        presser(boule)
        attendu += {"unités": 1, "dizaines": 10, "centaines": 100}[tige] * \
            (5 if numero >= 6 else numero)
        if verifier_chaque_boule:
            texte = "Nombre montré par le boulier : %d" % attendu
            attendre_annonce(debut, "après une boule", "^" + re.escape(texte) + "$")
            if valeur_lue(app) != attendu:
                echec("l'arbre lit %r au lieu de %d" % (valeur_lue(app), attendu))
            else:
                dire("lu après la boule %d des %s : « %s »" % (numero, tige, texte))
            bouge = [n for (t, r, n, d) in evenements[debut:]
                     if t == "object:property-change:accessible-name" and
                     n.startswith("Boule %d de la tige des %s," % (numero, tige))]
            if not any(n.endswith(", compte") for n in bouge):
                echec("la boule pressée n'a pas dit qu'elle compte : %r" % bouge)


def jouer(programme, dossier):
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        allumer_lecteur(session)
    except GLib.Error as e:
        dire("SKIP: le bus d'accessibilité ne répond pas : %s" % e.message)
        return 77
    ecouteur = Atspi.EventListener.new(noter)
    # Every object event, as a reader registers for them: what the
    # announcements send is printed at the end.
    for genre in ("object:", "focus:"):
        ecouteur.register(genre)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LANG="fr_FR.UTF-8")
    jeu = subprocess.Popen([programme, "--dossier", dossier], env=env)
    try:
        app = attendre(lambda: application(jeu.pid), "le jeu sur le bus", 30)
        dire("le jeu est sur le bus : « %s »" % nom(app))

        # Who plays: the name typed in the roster's field, then "Jouer".
        roster = attendre(lambda: par_nom(app, "Qui joue ?"), "la liste « Qui joue ? »")
        champ = trouver(roster, lambda n, r: r in ("text", "entry"))
        cible = champ if champ is not None else roster
        if "EditableText" not in cible.get_interfaces():
            raise RuntimeError("le champ de « Qui joue ? » ne s'écrit pas")
        Atspi.EditableText.set_text_contents(cible, "Zoé")
        presser(attendre(lambda: par_nom(app, "Jouer", ("push button",)), "« Jouer »"))

        # The instruction takes the focus; its button acts after a moment.
        consigne = attendre(lambda: par_nom(app, "Consigne : "), "l'écran de la consigne")
        dire("consigne lue : « %s »" % nom(consigne))
        parti = attendre(lambda: par_nom(app, "C'est parti", ("push button",)), "« C'est parti ! »")
        attendre(lambda: parti.get_state_set().contains(Atspi.StateType.ENABLED),
                 "« C'est parti ! » actif")
        presser(parti)

        debut = len(evenements)
        presser(attendre(lambda: par_nom(app, "Commencer", ("push button",)), "« Commencer »"))
        question = attendre_annonce(debut, "la première question", r"^Nombre à placer : \d+$")
        n = int(question.rsplit(" ", 1)[1])
        dire("annoncé : « %s »" % question)
        etiquette = par_nom(app, "Nombre à placer")
        if nom(etiquette) != question:
            echec("l'arbre lit « %s » pour le nombre à placer" % nom(etiquette))
        # The play area once, under the window: not a second window beside it.
        app.clear_cache()
        fois = sum(1 for acc in parcourir(app)
                   if nom(acc).startswith("Nombre à placer") and role(acc) != "notification")
        if fois != 1:
            echec("le nombre à placer se lit %d fois dans l'arbre" % fois)
        fenetres = [role(app.get_child_at_index(i)) for i in range(app.get_child_count())]
        if fenetres != ["frame"]:
            echec("le jeu montre au lecteur ces fenêtres : %s" % fenetres)

        # A wrong answer first: the abacus at rest shows 0, never asked.
        debut = len(evenements)
        presser(par_nom(app, "Valider la réponse", ("push button",)))
        dire("annoncé : « %s »" % attendre_annonce(debut, "une réponse fausse", r"^Essaie encore\.$"))

        # Then the right answers, bead by bead, the value read after each.
        bonnes = 0
        for numero in range(1, 26):
            placer(app, n, verifier_chaque_boule=(numero == 1))
            debut = len(evenements)
            presser(par_nom(app, "Valider la réponse", ("push button",)))
            bonnes += 1
            if numero < 25:
                suivante = attendre_annonce(debut, "une bonne réponse",
                                            r"^Bien ! Nombre à placer : \d+$")
                if numero == 1:
                    dire("annoncé : « %s »" % suivante)
                n = int(suivante.rsplit(" ", 1)[1])

        fin = attendre_annonce(debut, "la fin de la série", r"Tu as \d+ points?")
        dire("annoncé : « %s »" % fin)
        score = int(re.search(r"Tu as (\d+) point", fin).group(1))
        if score != bonnes:
            echec("score annoncé %d, %d bonnes réponses données" % (score, bonnes))
        ecran = attendre(lambda: par_nom(app, "Fin de la série : "), "l'écran de fin")
        if fin not in nom(ecran):
            echec("l'écran de fin se nomme « %s »" % nom(ecran))
        # Behind the result, the play area is not read.
        if par_nom(app, "Nombre à placer") is not None:
            echec("le nombre à placer se lit derrière l'écran de fin")
    except Exception as e:  # whatever fails, the game is stopped and the events shown
        echec("%s: %s" % (type(e).__name__, e))
    finally:
        jeu.send_signal(signal.SIGTERM)
        try:
            jeu.wait(10)
        except subprocess.TimeoutExpired:
            jeu.kill()
            jeu.wait(5)
    recus = sorted({t for (t, r, n, d) in evenements if r == "notification"})
    dire("événements des annonces sur le bus : %s" % ", ".join(recus))
    if echecs:
        dire("événements reçus (les 40 derniers) :")
        for e in evenements[-40:]:
            dire("  %r" % (e,))
        return 1
    dire("RÉUSSI")
    return 0


if __name__ == "__main__":
    sys.exit(jouer(sys.argv[1], sys.argv[2]))
