/*
 * Runs the cycle of message, state change and redraw on the window thread. Messages from widgets,
 * timers, input events, dialogs and worker threads meet in warteschlange_ behind sperre_;
 * abarbeiten() takes over the whole queue, passes each message to the application's hook and
 * carries out the task that comes back. Such a task can extend the current batch, start a worker,
 * or wait until after the redraw or the current event. A redraw also renews abos_, which the event
 * handlers read to decide what to report. Only the queue, the stream channels and the workers'
 * done flags are shared between threads.
 */
#include "plattform/oberflaeche/laufzeit_kern.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <condition_variable>

#include "plattform/oberflaeche/eingaben.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"

namespace oberflaeche {

// A job stream's channel: at most kapazitaet messages of the stream wait for the window thread.
struct Laufzeitkern::Strom : KanalKern {
    Laufzeitkern* kern;
    std::size_t kapazitaet;
    std::stop_token token;
    std::mutex m;
    std::condition_variable_any frei;
    std::size_t unterwegs = 0;
    // Weak, because a shared_ptr to itself would keep the channel alive for good. Queue entries
    // hold the strong reference, so the channel outlives its worker while messages are still
    // waiting.
    std::weak_ptr<Strom> selbst;

    // Blocks the worker while the channel is full: with kapazitaet 2 and two messages waiting, the
    // third call sleeps until abarbeiten() takes the queue. A stop request ends the wait, and
    // false then means the message was not queued.
    bool senden_roh(std::any n) override {
        {
            std::unique_lock l(m);
            if (!frei.wait(l, token, [&] { return unterwegs < kapazitaet; })) return false;
            ++unterwegs;
        }
        // m is already released here, so a sender never holds it together with sperre_.
        kern->einreihen_eintrag({std::move(n), selbst.lock()});
        return true;
    }
    std::stop_token stopp() const override { return token; }
    void angekommen() {
        {
            std::lock_guard l(m);
            --unterwegs;
        }
        frei.notify_one();
    }
};

Hauptfenster::Hauptfenster(Laufzeitkern& kern) : kern_(kern) { setMouseTracking(true); }

void Hauptfenster::schliessen_erzwingen() {
    darf_schliessen_ = true;
    close();
}

// With a Schliessanfrage subscription the close is refused and only a message goes out; the window
// then closes when the application answers with a Schliessen task, which sets darf_schliessen_ and
// so skips the question.
void Hauptfenster::closeEvent(QCloseEvent* e) {
    if (darf_schliessen_ || !kern_.schliessanfrage()) return e->accept();
    e->ignore();
}

void Hauptfenster::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    kern_.groesse_geaendert(size());
}

void Hauptfenster::keyPressEvent(QKeyEvent* e) { kern_.taste_ungenommen(*e); }

Laufzeitkern::Laufzeitkern(Haken haken, QSize groesse, QSize mindestens)
    : haken_(std::move(haken)), fenster_(std::make_unique<Hauptfenster>(*this)) {
    baum_ = new Baum(fenster_.get());
    baum_->umgebung().senden = [this](std::any n) { einreihen(std::move(n)); };
    fenster_->setMinimumSize(mindestens);
    fenster_->resize(groesse);
    // winId() forces the native window into being; before that windowHandle() is null and there
    // would be nothing to install the filter on.
    fenster_->winId();
    fenster_->windowHandle()->installEventFilter(this);
}

// Every worker is asked to stop before the first is joined, so they wind down side by side. They
// call back into this object, so they must have ended before the rest is taken apart; a sender
// blocked on a full channel is woken by the stop request.
Laufzeitkern::~Laufzeitkern() {
    for (auto& a : arbeiter_) a.faden.request_stop();
    arbeiter_.clear();  // joins
    takte_.clear();
    fenster_.reset();
}

// The order matters: boot messages land in stapel_ first, gestartet_ then permits the redraw, and
// abarbeiten() builds the view and the subscriptions before the window appears, so events caused
// by showing it already find their subscribers.
void Laufzeitkern::starten(AufgabeKern boot) {
    ausfuehren(std::move(boot));
    gestartet_ = true;
    abarbeiten();
    fenster_->show();
}

void Laufzeitkern::einreihen(std::any n) { einreihen_eintrag({std::move(n), nullptr}); }

void Laufzeitkern::einreihen_eintrag(Eintrag e) {
    std::lock_guard l(sperre_);
    warteschlange_.push_back(std::move(e));
    // One pending call serves everything queued before it runs: 100 messages in a row post a
    // single abarbeiten().
    if (geplant_) return;
    geplant_ = true;
    QMetaObject::invokeMethod(this, [this] { abarbeiten(); }, Qt::QueuedConnection);
}

void Laufzeitkern::abarbeiten() {
    std::deque<Eintrag> eingang;
    {
        // The swap and the reset of geplant_ share one lock, so a message arriving afterwards
        // plans a new call and is not stranded. The hooks run without the lock and may queue
        // messages themselves; those wait for the next batch.
        std::lock_guard l(sperre_);
        eingang.swap(warteschlange_);
        geplant_ = false;
    }
    for (auto& e : eingang) {
        // The place in the channel is freed when the message leaves the queue, before it is
        // handled, so the worker can already produce the next one.
        if (e.strom) e.strom->angekommen();
        stapel_.push_back(std::move(e.n));
    }
    // Before the first redraw this is true even without a message, which is how starten() gets its
    // first view from an empty queue.
    bool veraendert = !gezeichnet_;
    while (!stapel_.empty()) {
        std::any n = std::move(stapel_.front());
        stapel_.pop_front();
        AufgabeKern a = haken_.aktualisieren(std::move(n));
        veraendert = veraendert || !std::holds_alternative<AufgabeKern::Unveraendert>(a.art);
        ausfuehren(std::move(a));
    }
    if (gestartet_ && veraendert) neu_zeichnen();
}

// Focus and scroll tasks come after anwenden() because they look up elements by id, which may
// exist only since this rebuild. The list is moved out first, so a task added meanwhile is kept
// for the next redraw.
void Laufzeitkern::neu_zeichnen() {
    gezeichnet_ = true;
    baum_->thema_setzen(haken_.thema());
    baum_->anwenden(haken_.ansicht());
    if (auto t = haken_.titel(); t != titel_) {
        titel_ = t;
        fenster_->setWindowTitle(QString::fromStdString(t));
    }
    abos_erneuern();
    auto danach = std::move(danach_);
    danach_.clear();
    for (const auto& a : danach) nach_abgleich(a);
    arbeiter_aufraeumen();
}

// Dialogs and closing are deferred by a zero timer, so they run from the event loop and not in the
// middle of a batch; a dialog runs an event loop of its own, which would otherwise re-enter
// abarbeiten().
void Laufzeitkern::ausfuehren(AufgabeKern a) {
    std::visit(
        [&](auto& t) {
            using T = std::decay_t<decltype(t)>;
            // Joins the end of the running batch: if the first of two messages m1, m2 returns x,
            // the order is m1, m2, x, followed by one redraw.
            if constexpr (std::is_same_v<T, AufgabeKern::Nachricht>) stapel_.push_back(std::move(t.n));
            else if constexpr (std::is_same_v<T, AufgabeKern::Stapel>)
                for (auto& teil : t.teile) ausfuehren(std::move(teil));
            else if constexpr (std::is_same_v<T, AufgabeKern::Einmal>)
                arbeit_starten([this, f = std::move(t.arbeit)](std::stop_token st) {
                    std::any n = f(st);
                    // Once a stop is requested the result is dropped, as the runtime is then
                    // shutting down.
                    if (!st.stop_requested()) einreihen(std::move(n));
                });
            else if constexpr (std::is_same_v<T, AufgabeKern::Strom>) {
                auto s = std::make_shared<Strom>();
                s->kern = this;
                // With a capacity of 0 the condition unterwegs < kapazitaet could never hold and
                // the first send would block until the stop.
                s->kapazitaet = std::max<std::size_t>(1, t.kapazitaet);
                s->selbst = s;
                arbeit_starten([s, f = std::move(t.arbeit)](std::stop_token st) {
                    // Set on the worker's thread before the job runs, so that senden_roh() waits
                    // on the stop token of this very thread.
                    s->token = st;
                    f(*s);
                });
            } else if constexpr (std::is_same_v<T, AufgabeKern::Fokus> || std::is_same_v<T, AufgabeKern::FokusWeiter> ||
                                 std::is_same_v<T, AufgabeKern::Einrasten>)
                danach_.push_back(AufgabeKern{std::move(t)});
            else if constexpr (std::is_same_v<T, AufgabeKern::Zwischenablage>)
                QGuiApplication::clipboard()->setText(QString::fromStdString(t.text));
            else if constexpr (std::is_same_v<T, AufgabeKern::Dialog>)
                QTimer::singleShot(0, this, [this, d = std::move(t)]() mutable { dialog(std::move(d)); });
            else if constexpr (std::is_same_v<T, AufgabeKern::Schliessen>)
                QTimer::singleShot(0, fenster_.get(), [this] { fenster_->schliessen_erzwingen(); });
        },
        a.art);
}

void Laufzeitkern::arbeit_starten(std::function<void(std::stop_token)> fn) {
    auto fertig = std::make_shared<std::atomic<bool>>(false);
    arbeiter_.push_back({std::jthread([fn = std::move(fn), fertig](std::stop_token st) {
                             fn(st);
                             // Set as the last step, so that removing a finished worker, which
                             // joins its thread, hardly waits.
                             fertig->store(true);
                         }),
                         fertig});
}

void Laufzeitkern::arbeiter_aufraeumen() {
    arbeiter_.remove_if([](const Arbeiter& a) { return a.fertig->load(); });
}

std::size_t Laufzeitkern::laufende_arbeiten() const {
    std::size_t n = 0;
    for (const auto& a : arbeiter_) n += a.fertig->load() ? 0 : 1;
    return n;
}

void Laufzeitkern::nach_abgleich(const AufgabeKern& a) {
    if (const auto* f = std::get_if<AufgabeKern::Fokus>(&a.art)) {
        // An id that is not in the tree is passed over. A Textfeld hands the focus to its inner
        // field, which takes the typing.
        if (auto* w = baum_->finde(f->id)) {
            if (auto* t = dynamic_cast<Textfeld*>(w)) t->feld()->setFocus(Qt::OtherFocusReason);
            else w->setFocus(Qt::OtherFocusReason);
        }
    } else if (const auto* w = std::get_if<AufgabeKern::FokusWeiter>(&a.art)) {
        fokus_weiter(w->rueckwaerts);
    } else if (const auto* e = std::get_if<AufgabeKern::Einrasten>(&a.art)) {
        if (auto* r = dynamic_cast<Rollbereich*>(baum_->finde(e->id))) r->einrasten(e->anteil);
    }
}

// Walks the focus chain from the focused widget (or the window) to the first widget of the window
// that is shown, enabled and takes the focus by Tab; the chain is a ring, so it wraps around.
void Laufzeitkern::fokus_weiter(bool rueckwaerts) {
    QWidget* start = QApplication::focusWidget();
    // Without a focus in this window, for example while another window has it, the walk begins at
    // the window itself.
    if (!start || start->window() != fenster_.get()) start = fenster_.get();
    QWidget* w = start;
    do {
        w = rueckwaerts ? w->previousInFocusChain() : w->nextInFocusChain();
        if (w != fenster_.get() && w->window() == fenster_.get() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(rueckwaerts ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    } while (w != start);
}

void Laufzeitkern::dialog(AufgabeKern::Dialog d) {
    const QString titel = QString::fromStdString(d.titel), start = QString::fromStdString(d.start.string());
    const QString filter = QString::fromStdString(d.filter);
    QString pfad;
    switch (d.art) {
    case DialogArt::Ordner: pfad = QFileDialog::getExistingDirectory(fenster_.get(), titel, start); break;
    case DialogArt::Oeffnen: pfad = QFileDialog::getOpenFileName(fenster_.get(), titel, start, filter); break;
    case DialogArt::Speichern: pfad = QFileDialog::getSaveFileName(fenster_.get(), titel, start, filter); break;
    }
    std::optional<std::filesystem::path> antwort;
    // Cancelling gives an empty path and so an empty answer; the application gets a message either
    // way.
    if (!pfad.isEmpty()) antwort = std::filesystem::path(pfad.toStdString());
    einreihen(d.antwort(std::move(antwort)));
}

// Timers whose identity and interval are unchanged move over to the new map still running.
// Restarting them would lose the elapsed time: a 1000 ms timer with a redraw every 100 ms would
// never fire. Those left behind in takte_ are destroyed by the final assignment.
void Laufzeitkern::abos_erneuern() {
    abos_ = haken_.abos();
    std::map<std::pair<std::string, long long>, std::unique_ptr<QTimer>> bleiben;
    for (const auto& abo : abos_) {
        const auto* t = std::get_if<AboKern::Takt>(&abo.art);
        if (!t) continue;
        const auto schluessel = std::pair{t->identitaet, static_cast<long long>(t->intervall.count())};
        // Two subscriptions with the same identity and interval share one timer, and the first of
        // them supplies the message.
        if (bleiben.count(schluessel)) continue;
        auto it = takte_.find(schluessel);
        std::unique_ptr<QTimer> takt;
        if (it != takte_.end()) {
            takt = std::move(it->second);
            takte_.erase(it);
        } else {
            takt = std::make_unique<QTimer>();
            takt->setInterval(static_cast<int>(t->intervall.count()));
            // Looks the subscription up at each tick instead of capturing it, so a timer that was
            // kept uses the function from the latest redraw.
            QObject::connect(takt.get(), &QTimer::timeout, this, [this, schluessel] {
                for (const auto& a : abos_)
                    if (const auto* tt = std::get_if<AboKern::Takt>(&a.art);
                        tt && tt->identitaet == schluessel.first && tt->intervall.count() == schluessel.second)
                        return einreihen(tt->fn());
            });
            takt->start();
        }
        bleiben.emplace(schluessel, std::move(takt));
    }
    takte_ = std::move(bleiben);
}

// Only the first such subscription is told; true means the window must stay open for now.
bool Laufzeitkern::schliessanfrage() {
    for (const auto& a : abos_)
        if (const auto* s = std::get_if<AboKern::Schliessanfrage>(&a.art)) {
            einreihen(s->n);
            return true;
        }
    return false;
}

void Laufzeitkern::groesse_geaendert(QSize s) {
    for (const auto& a : abos_)
        if (const auto* g = std::get_if<AboKern::Fenstergroesse>(&a.art))
            einreihen(g->fn(static_cast<float>(s.width()), static_cast<float>(s.height())));
}

void Laufzeitkern::taste_ungenommen(const QKeyEvent& e) { tasten_melden(tastendruck_aus(e)); }

void Laufzeitkern::tasten_melden(const Tastendruck& t) {
    for (const auto& a : abos_)
        if (const auto* tasten = std::get_if<AboKern::Tasten>(&a.art))
            if (auto n = tasten->fn(t)) einreihen(std::move(*n));
}

bool Laufzeitkern::tasten_vorrang(const Tastendruck& t) const {
    for (const auto& a : abos_)
        if (const auto* tasten = std::get_if<AboKern::Tasten>(&a.art); tasten && tasten->vorrang && tasten->vorrang(t))
            return true;
    return false;
}

// Before any widget: a change of the modifiers and every release are reported; a press stays
// with the window (true) when a subscription claims it, else it goes on to the focused widget.
bool Laufzeitkern::taste_vorab(const QKeyEvent& e) {
    const Tastendruck umschalter = umschalter_nach(e);
    if (umschalter.strg != umschalter_.strg || umschalter.alt != umschalter_.alt ||
        umschalter.umschalt != umschalter_.umschalt || umschalter.meta != umschalter_.meta) {
        umschalter_ = umschalter;
        tasten_melden(umschalter);
    }
    const Tastendruck t = tastendruck_aus(e);
    if (t.art == Tastendruck::Art::Losgelassen) {
        tasten_melden(t);
        return false;
    }
    if (!tasten_vorrang(t)) return false;
    tasten_melden(t);
    return true;
}

bool Laufzeitkern::eventFilter(QObject* o, QEvent* e) {
    const auto typ = e->type();
    if (typ != QEvent::KeyPress && typ != QEvent::KeyRelease && typ != QEvent::MouseMove &&
        typ != QEvent::MouseButtonRelease)
        return false;
    // Watching the window (not its widgets) sees each event once, before any widget does.
    if (!fenster_ || o != fenster_->windowHandle()) return false;
    if (typ == QEvent::KeyPress || typ == QEvent::KeyRelease) return taste_vorab(*static_cast<QKeyEvent*>(e));
    const auto* m = static_cast<QMouseEvent*>(e);
    // Mouse positions are reported in window coordinates, whichever widget lies beneath, and the
    // event still goes on to that widget.
    const QPointF p = fenster_->mapFromGlobal(m->globalPosition());
    const Punkt punkt{static_cast<float>(p.x()), static_cast<float>(p.y())};
    for (const auto& a : abos_) {
        if (const auto* b = std::get_if<AboKern::Mausbewegung>(&a.art); b && typ == QEvent::MouseMove) einreihen(b->fn(punkt));
        if (const auto* r = std::get_if<AboKern::Mausloslassen>(&a.art); r && typ == QEvent::MouseButtonRelease)
            einreihen(r->fn(punkt));
    }
    return false;
}

}  // namespace oberflaeche
