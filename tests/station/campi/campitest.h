#pragma once
// A station context for the field logic without the form: the field model,
// the flags, a work order with its norm put in place by hand, a view whose
// locked and hidden fields are sets, and hooks that record their calls.
#include "core/dialoghiscriptati.h"
#include "platform/ui/prompt.h"
#include "station/campi/contestocampi.h"
#include "station/campi/controllicampi.h"
#include "station/campi/reazionicampi.h"
#include "support/testdb.h"

#include <QSet>
#include <gtest/gtest.h>
#include <functional>

namespace tz::test {

struct CampiStazioneFinta {
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    StatoCampi statoCampi;
    devices::ConteggioMetri metri;
    ContestoStazione st{campi, stato, dispo, metri, {}, {}};
    ContestoCampi c{st, statoCampi, {}, {}};
    ReazioniCampi reazioni{c};
    ControlliCampi controlli{c};

    QSet<int> bloccati, nascosti;
    bool pannello = false, sartena = false, cornicQvd = false, contatore = false;
    QString lretro;
    int finiPezza = 0;

    explicit CampiStazioneFinta(const QString &connection = {})
        : st{campi, stato, dispo, metri, connection, {}}
    {
        stato.NoUpdt = false;
        stato.LRetro.clear();
        c.vista.bloccato = [this](int i) { return bloccati.contains(i); };
        c.vista.blocca = [this](int i, bool b) { b ? void(bloccati.insert(i)) : void(bloccati.remove(i)); };
        c.vista.visibile = [this](int i) { return !nascosti.contains(i); };
        c.vista.pannelloPezza = [this] { return pannello; };
        c.vista.sartena = [this] { return sartena; };
        c.vista.cornicQvd = [this] { return cornicQvd; };
        c.vista.contatoreAttivo = [this] { return contatore; };
        c.vista.lretro = [this] { return lretro; };
        c.agganci.finePezza = [this] {
            ++finiPezza;
            return EsitoFinePezza::Salvata;
        };
        reazioni.collega();
    }

    // A loaded work order (no database): its row and its norm.
    void dispoCon(const std::function<void(Norma &)> &norma, const QHash<QString, DbValue> &scheda = {})
    {
        DispoStazione d;
        d.numero = QStringLiteral("2600001");
        d.scheda = scheda;
        d.scheda.insert(QStringLiteral("KQ01_COD_NUMERO_KQ02"), d.numero);
        d.scheda.insert(QStringLiteral("KQ01_NORMA"), QStringLiteral("N1"));
        if (norma)
            norma(d.norma);
        dispo.ripristina(d);
    }
    void imposta(const QList<std::pair<int, QString>> &valori)
    {
        for (const auto &[i, t] : valori)
            campi.imposta(i, t);
    }
};

} // namespace tz::test
