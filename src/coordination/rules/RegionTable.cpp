// The country rules: the bands each country permits for wireless audio,
// with what its regulator says of them. Checked against the sources on the
// day given with each row.

#include "coordination/rules/RegionRules.h"

QList<RFRegion> RegionRules::makeTable()
{
    return {
        {QStringLiteral("cept"),
         QStringLiteral("Euroopa (CEPT)"),
         QStringLiteral("Europe (CEPT)"),
         {21, 470000, 8000},
         QStringLiteral("high"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://docdb.cept.org/document/845"),
          QStringLiteral("https://docdb.cept.org/document/category/ECC_Decisions")},
         {
             {29700, 47000, true,
              QStringLiteral("ERC/REC 70-03 lisa 10 a1: 10 mW e.r.p., ≤50 kHz; individuaalne luba võib olla "
                             "nõutud, riigiti vaid osad alamalad."),
              QStringLiteral("ERC/REC 70-03 Annex 10 a1: 10 mW e.r.p., ≤50 kHz; individual licence may be "
                             "required, often only national sub-bands.")},
             {174000, 216000, true,
              QStringLiteral("Lisa 10 e: 100 mW e.i.r.p., häälestusvahemik; individuaalne luba võib olla "
                             "nõutud (riigiti sageli üldluba). DAB+ on primaarne."),
              QStringLiteral("Annex 10 e: 100 mW e.i.r.p., tuning range; individual licence may be required "
                             "(often general authorisation nationally). DAB+ is primary.")},
             {470000, 694000, true,
              QStringLiteral("Lisa 10 f1: 100 mW e.i.r.p., häälestusvahemik; individuaalne luba võib olla "
                             "nõutud. Teisene kasutus — DVB-T on primaarne, kasuta vaid vabu TV-kanaleid."),
              QStringLiteral("Annex 10 f1: 100 mW e.i.r.p., tuning range; individual licence may be "
                             "required. Secondary use — DVB-T is primary, use only vacant TV channels.")},
             {694000, 703000, true,
              QStringLiteral("Lisa 10 f5: 100 mW e.i.r.p.; rakendatud vaid mõnes riigis."),
              QStringLiteral("Annex 10 f5: 100 mW e.i.r.p.; implemented only in a few countries.")},
             {733000, 757500, true,
              QStringLiteral("Lisa 10 f6 (700 MHz dupleksvahe): 20 mW e.i.r.p., kehal kantav 100 mW; "
                             "rakendatud vaid mõnes riigis."),
              QStringLiteral("Annex 10 f6 (700 MHz duplex gap): 20 mW e.i.r.p., body-worn 100 mW; "
                             "implemented only in some countries.")},
             {821500, 826000, false,
              QStringLiteral("800 MHz dupleksvahe, EL-is harmoneeritud (otsus (EL) 2025/105): käeshoitav 20 "
                             "mW, kehal kantav 100 mW e.i.r.p. Mõnes riigis registreerimine/luba."),
              QStringLiteral("800 MHz duplex gap, EU-harmonised (Decision (EU) 2025/105): handheld 20 mW, "
                             "body-worn 100 mW e.i.r.p. Some countries require registration/licence.")},
             {826000, 832000, false,
              QStringLiteral("800 MHz dupleksvahe, EL-is harmoneeritud: 100 mW e.i.r.p."),
              QStringLiteral("800 MHz duplex gap, EU-harmonised: 100 mW e.i.r.p.")},
             {863000, 865000, false,
              QStringLiteral(
                  "Lisa 10 g: 10 mW e.r.p., litsentsivaba peaaegu kõikjal (jagatud muude SRD-dega)."),
              QStringLiteral(
                  "Annex 10 g: 10 mW e.r.p., licence-exempt almost everywhere (shared with other SRDs).")},
             {1350000, 1400000, true,
              QStringLiteral("Lisa 10 h1: 20 mW e.i.r.p. (kehal kantav/SSP 50 mW); individuaalne luba võib "
                             "olla nõutud; paljudes riikides pole saadaval."),
              QStringLiteral("Annex 10 h1: 20 mW e.i.r.p. (body-worn/SSP 50 mW); individual licence may be "
                             "required; not available in many countries.")},
             {1492000, 1518000, true,
              QStringLiteral("Lisa 10 h2: 50 mW e.i.r.p., ainult siseruumides, individuaalne luba nõutud; "
                             "riigid võivad ala anda MFCN SDL-ile."),
              QStringLiteral("Annex 10 h2: 50 mW e.i.r.p., indoor only, individual licence required; may be "
                             "given to MFCN SDL nationally.")},
             {1518000, 1525000, true,
              QStringLiteral("Lisa 10 h3: 50 mW e.i.r.p., ainult siseruumides, individuaalne luba nõutud."),
              QStringLiteral("Annex 10 h3: 50 mW e.i.r.p., indoor only, individual licence required.")},
             {1785000, 1805000, false,
              QStringLiteral("1800 MHz dupleksvahe, EL-is harmoneeritud: 20 mW e.i.r.p., kehal kantav või "
                             "SSP 50 mW. Mõnes riigis vaid 1785–1804,8 MHz."),
              QStringLiteral("1800 MHz duplex gap, EU-harmonised: 20 mW e.i.r.p., body-worn or SSP 50 mW. "
                             "Some countries only 1785–1804.8 MHz.")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Üldluba (SRD 10 mW e.i.r.p. / lairiba 100 mW e.i.r.p.)."),
              QStringLiteral("General authorisation (SRD 10 mW e.i.r.p. / wideband 100 mW e.i.r.p.).")},
         }},
        {QStringLiteral("ee"),
         QStringLiteral("Eesti"),
         QStringLiteral("Estonia"),
         {21, 470000, 8000},
         QStringLiteral("high"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.riigiteataja.ee/akt/MKM-96"),
          QStringLiteral("https://www.ttja.ee/ariklient/sideteenused/raadiosagedused"),
          QStringLiteral(
              "https://www.ttja.ee/ariklient/sideteenused/raadiosagedused/sagedusloata-raadioseadmed"),
          QStringLiteral("https://www.efis.dk"), QStringLiteral("https://docdb.cept.org/document/845")},
         {
             {37600, 38600, false,
              QStringLiteral("MKM määrus nr 96 lisa 13 p 13.1: 10 mW e.r.p., sagedusloata."),
              QStringLiteral("Regulation No 96 Annex 13 item 13.1: 10 mW e.r.p., licence-exempt.")},
             {174000, 216000, false,
              QStringLiteral("Lisa 13 p 13.2: 100 mW e.r.p., sagedusloata. Primaarne on ringhääling (DAB+)."),
              QStringLiteral(
                  "Annex 13 item 13.2: 100 mW e.r.p., licence-exempt. Broadcasting (DAB+) is primary.")},
             {470000, 694000, false,
              QStringLiteral("Lisa 13 p 13.3: 100 mW e.r.p., sagedusloata. Primaarne on DVB-T — kasuta vaid "
                             "kohapeal vabu TV-kanaleid (mittehäiriv alus)."),
              QStringLiteral("Annex 13 item 13.3: 100 mW e.r.p., licence-exempt. DVB-T is primary — use only "
                             "locally vacant TV channels (non-interference basis).")},
             {821500, 826000, false,
              QStringLiteral(
                  "Lisa 13 p 13.4: kehale kinnitatav 100 mW, muu (käeshoitav) 20 mW e.i.r.p., sagedusloata."),
              QStringLiteral(
                  "Annex 13 item 13.4: body-worn 100 mW, other (handheld) 20 mW e.i.r.p., licence-exempt.")},
             {826000, 832000, false, QStringLiteral("Lisa 13 p 13.5: 100 mW e.i.r.p., sagedusloata."),
              QStringLiteral("Annex 13 item 13.5: 100 mW e.i.r.p., licence-exempt.")},
             {863000, 865000, false,
              QStringLiteral("Lisa 13 p 13.6: 10 mW e.r.p., sagedusloata (jagatud muude SRD-dega)."),
              QStringLiteral("Annex 13 item 13.6: 10 mW e.r.p., licence-exempt (shared with other SRDs).")},
             {1785000, 1805000, false,
              QStringLiteral(
                  "Lisa 13 p 13.7: 20 mW e.i.r.p., kehale kinnitatav või SSP-d kasutav 50 mW, sagedusloata."),
              QStringLiteral("Annex 13 item 13.7: 20 mW e.i.r.p., body-worn or SSP 50 mW, licence-exempt.")},
             {1880000, 1900000, false,
              QStringLiteral("DECT-seade (lisa 1 p 1.16), sagedusloata; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (Annex 1 item 1.16), licence-exempt; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral(
                  "Lisa 6 p 6.3 / lisa 4 p 4.27: lairiba 100 mW e.i.r.p. / SRD 10 mW, sagedusloata."),
              QStringLiteral("Annex 6 item 6.3 / Annex 4 item 4.27: wideband 100 mW e.i.r.p. / SRD 10 mW, "
                             "licence-exempt.")},
         }},
        {QStringLiteral("fi"),
         QStringLiteral("Soome"),
         QStringLiteral("Finland"),
         {21, 470000, 8000},
         QStringLiteral("high"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.traficom.fi/en/regulations/regulation-15"),
          QStringLiteral("https://www.traficom.fi/en/communications/frequencies"),
          QStringLiteral("https://www.traficom.fi/en/communications/frequencies/wireless-microphones"),
          QStringLiteral("https://www.efis.dk")},
         {
             {174000, 195000, false, QStringLiteral("Traficomi määrus 15: 50 mW e.r.p., luvavapaa."),
              QStringLiteral("Traficom Regulation 15: 50 mW e.r.p., licence-exempt.")},
             {216000, 225000, false, QStringLiteral("Määrus 15: 50 mW e.r.p., luvavapaa."),
              QStringLiteral("Regulation 15: 50 mW e.r.p., licence-exempt.")},
             {470000, 694000, false,
              QStringLiteral(
                  "Määrus 15: 50 mW e.r.p., luvavapaa; TV on primaarne, regionaalsed piirangud — vabad "
                  "kanalid Traficomi kaardirakendusest (reporterlingid 470–478 ja 486–494 MHz)."),
              QStringLiteral(
                  "Regulation 15: 50 mW e.r.p., licence-exempt; TV is primary, regional restrictions — check "
                  "Traficom's map tool (reporter links at 470–478 and 486–494 MHz).")},
             {821500, 826000, false,
              QStringLiteral("Määrus 15: käeshoitav 20 mW, kehal kantav 100 mW e.i.r.p."),
              QStringLiteral("Regulation 15: handheld 20 mW, body-worn 100 mW e.i.r.p.")},
             {826000, 832000, false, QStringLiteral("Määrus 15: 100 mW e.i.r.p."),
              QStringLiteral("Regulation 15: 100 mW e.i.r.p.")},
             {863000, 865000, false, QStringLiteral("Määrus 15: 10 mW e.r.p."),
              QStringLiteral("Regulation 15: 10 mW e.r.p.")},
             {1519200, 1524800, true,
              QStringLiteral("Raadioluba vajalik: ühesuunaline heliprogrammi edastus (EFIS)."),
              QStringLiteral("Radio licence needed: one-way sound programme transmission (EFIS).")},
             {1785000, 1804800, false,
              QStringLiteral("Määrus 15: 20 mW e.i.r.p., kehal kantav või SSP 50 mW."),
              QStringLiteral("Regulation 15: 20 mW e.i.r.p., body-worn or SSP 50 mW.")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Üldluba (SRD 10 mW e.i.r.p. / lairiba 100 mW e.i.r.p.)."),
              QStringLiteral("General authorisation (SRD 10 mW e.i.r.p. / wideband 100 mW e.i.r.p.).")},
         }},
        {QStringLiteral("lv"),
         QStringLiteral("Läti"),
         QStringLiteral("Latvia"),
         {21, 470000, 8000},
         QStringLiteral("medium"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://likumi.lv"), QStringLiteral("https://www.esd.lv"),
          QStringLiteral("https://www.esd.lv/en/radio-frequency-spectrum"),
          QStringLiteral("https://www.vases.lv"), QStringLiteral("https://www.efis.dk")},
         {
             {174000, 216000, false,
              QStringLiteral("Luba pole vaja (riiklik raadiosagedusplaan, 3. lisa). Võimsus plaani järgi "
                             "(eeldatavalt CEPT 50–100 mW, kontrollimata)."),
              QStringLiteral("No permit needed (National Radio Frequency Plan, Annex 3). Power per the plan "
                             "(likely CEPT 50–100 mW, unverified).")},
             {470000, 694000, false,
              QStringLiteral("Luba pole vaja; DVB-T on primaarne. Võimsus plaani järgi (kontrollimata)."),
              QStringLiteral("No permit needed; DVB-T is primary. Power per the plan (unverified).")},
             {821500, 832000, false,
              QStringLiteral("Luba pole vaja (821,5–826 käeshoitav 20 / kehal 100 mW; 826–832 100 mW "
                             "e.i.r.p. CEPT järgi, kontrollimata)."),
              QStringLiteral("No permit needed (821.5–826 handheld 20 / body-worn 100 mW; 826–832 100 mW "
                             "e.i.r.p. per CEPT, unverified).")},
             {863000, 865000, false, QStringLiteral("Luba pole vaja; 10 mW e.r.p."),
              QStringLiteral("No permit needed; 10 mW e.r.p.")},
             {1350000, 1400000, true, QStringLiteral("SIA \"Elektroniskie sakari\" luba ja tasu nõutud."),
              QStringLiteral("Permit from SIA \"Elektroniskie sakari\" and fee required.")},
             {1785000, 1804800, false, QStringLiteral("Luba pole vaja; 50 mW e.i.r.p. (EFIS)."),
              QStringLiteral("No permit needed; 50 mW e.i.r.p. (EFIS).")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Luba pole vaja (ESD juhend loetleb ka 5725–5875 MHz)."),
              QStringLiteral("No permit needed (ESD guide also lists 5725–5875 MHz).")},
         }},
        {QStringLiteral("lt"),
         QStringLiteral("Leedu"),
         QStringLiteral("Lithuania"),
         {21, 470000, 8000},
         QStringLiteral("medium"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.rrt.lt/en/"),
          QStringLiteral("https://www.rrt.lt/en/radio-frequencies/"), QStringLiteral("https://www.e-tar.lt"),
          QStringLiteral("https://www.efis.dk")},
         {
             {30010, 30300, false,
              QStringLiteral("RRT 1V-893 lisa 10: 10 mW ERP, kanal 50 kHz, eraldi loata."),
              QStringLiteral("RRT 1V-893 Annex 10: 10 mW ERP, 50 kHz channel, no individual permit.")},
             {30500, 32150, false, QStringLiteral("Lisa 10: 10 mW ERP, kanal 50 kHz."),
              QStringLiteral("Annex 10: 10 mW ERP, 50 kHz channel.")},
             {32450, 37500, false, QStringLiteral("Lisa 10: 10 mW ERP, kanal 50 kHz."),
              QStringLiteral("Annex 10: 10 mW ERP, 50 kHz channel.")},
             {174000, 216000, true,
              QStringLiteral(
                  "50 mW ERP; eraldi luba pole vaja, kuid raadiojaama registreerimine RRT-s on kohustuslik."),
              QStringLiteral("50 mW ERP; no individual permit, but registration of the radio station with "
                             "RRT is mandatory.")},
             {470000, 703000, true,
              QStringLiteral("50 mW ERP; registreerimine kohustuslik. DVB-T on primaarne."),
              QStringLiteral("50 mW ERP; registration mandatory. DVB-T is primary.")},
             {733000, 757500, true,
              QStringLiteral("700 MHz dupleksvahe: 20 mW, kehal kantav 100 mW EIRP; registreerimine "
                             "kohustuslik (EFIS: ala ümberjaotamisel IMT700-le)."),
              QStringLiteral("700 MHz duplex gap: 20 mW, body-worn 100 mW EIRP; registration mandatory "
                             "(EFIS: band being refarmed for IMT700).")},
             {821500, 826000, true,
              QStringLiteral(
                  "20 mW, kehal kantav 100 mW EIRP; ploki servamask; registreerimine kohustuslik."),
              QStringLiteral("20 mW, body-worn 100 mW EIRP; block-edge mask; registration mandatory.")},
             {826000, 832000, true, QStringLiteral("100 mW EIRP; registreerimine kohustuslik."),
              QStringLiteral("100 mW EIRP; registration mandatory.")},
             {863000, 865000, false, QStringLiteral("10 mW ERP, eraldi loata ja registreerimiseta."),
              QStringLiteral("10 mW ERP, no permit or registration.")},
             {1350000, 1400000, true,
              QStringLiteral("20 mW, kehal kantav/SSP 50 mW EIRP; registreerimine kohustuslik."),
              QStringLiteral("20 mW, body-worn/SSP 50 mW EIRP; registration mandatory.")},
             {1492000, 1525000, true, QStringLiteral("50 mW EIRP; registreerimine kohustuslik."),
              QStringLiteral("50 mW EIRP; registration mandatory.")},
             {1785000, 1805000, true,
              QStringLiteral("20 mW, kehal kantav 50 mW EIRP; ploki servamask; registreerimine kohustuslik."),
              QStringLiteral("20 mW, body-worn 50 mW EIRP; block-edge mask; registration mandatory.")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Üldluba (SRD 10 mW e.i.r.p. / lairiba 100 mW e.i.r.p.)."),
              QStringLiteral("General authorisation (SRD 10 mW e.i.r.p. / wideband 100 mW e.i.r.p.).")},
         }},
        {QStringLiteral("se"),
         QStringLiteral("Rootsi"),
         QStringLiteral("Sweden"),
         {21, 470000, 8000},
         QStringLiteral("high"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.pts.se/en/radio/"),
          QStringLiteral("https://www.pts.se/en/radio/radio-equipment-without-licence/")},
         {
             {41000, 43600, false, QStringLiteral("Undantag (litsentsivaba): 10 mW e.r.p."),
              QStringLiteral("Exemption (licence-free): 10 mW e.r.p.")},
             {174000, 216000, true,
              QStringLiteral(
                  "PTS luba nõutud (ala 174–240 MHz), 50 mW e.r.p.; lube antakse praegu kuni 31.12.2030."),
              QStringLiteral("PTS licence required (band 174–240 MHz), 50 mW e.r.p.; licences currently "
                             "issued until 2030-12-31.")},
             {470000, 694000, true,
              QStringLiteral("PTS luba nõutud, 50 mW e.r.p.; ainult maapealse TV poolt kasutamata osades "
                             "(https://www.pts.se/en/radio/)."),
              QStringLiteral("PTS licence required, 50 mW e.r.p.; only in parts not used by terrestrial TV "
                             "(https://www.pts.se/en/radio/).")},
             {821500, 826000, false,
              QStringLiteral("Undantag: käeshoitav 20 mW, kehal kantav 100 mW e.i.r.p."),
              QStringLiteral("Exemption: handheld 20 mW, body-worn 100 mW e.i.r.p.")},
             {826000, 832000, false, QStringLiteral("Undantag: 100 mW e.i.r.p."),
              QStringLiteral("Exemption: 100 mW e.i.r.p.")},
             {863000, 865000, false, QStringLiteral("Undantag: 10 mW e.r.p."),
              QStringLiteral("Exemption: 10 mW e.r.p.")},
             {1785000, 1804800, false,
              QStringLiteral("Undantag: 20 mW e.i.r.p., kehal kantav või sagedusskaneeriv 50 mW."),
              QStringLiteral("Exemption: 20 mW e.i.r.p., body-worn or frequency-scanning 50 mW.")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Üldluba (SRD 10 mW e.i.r.p. / lairiba 100 mW e.i.r.p.)."),
              QStringLiteral("General authorisation (SRD 10 mW e.i.r.p. / wideband 100 mW e.i.r.p.).")},
         }},
        {QStringLiteral("de"),
         QStringLiteral("Saksamaa"),
         QStringLiteral("Germany"),
         {21, 470000, 8000},
         QStringLiteral("high"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.bundesnetzagentur.de"),
          QStringLiteral(
              "https://www.bundesnetzagentur.de/DE/Fachthemen/Telekommunikation/Frequenzen/start.html"),
          QStringLiteral("https://www.bundesnetzagentur.de/DE/Fachthemen/Telekommunikation/Frequenzen/"
                         "Allgemeinzuteilungen/start.html"),
          QStringLiteral("https://www.efis.dk")},
         {
             {32475, 34325, false, QStringLiteral("BNetzA Vfg. 37/2026: 10 mW ERP, üldkasutus."),
              QStringLiteral("BNetzA Vfg. 37/2026: 10 mW ERP, general public.")},
             {34530, 34950, false, QStringLiteral("Vfg. 37/2026: 10 mW ERP."),
              QStringLiteral("Vfg. 37/2026: 10 mW ERP.")},
             {36610, 38125, false, QStringLiteral("Vfg. 37/2026: 10 mW ERP."),
              QStringLiteral("Vfg. 37/2026: 10 mW ERP.")},
             {174000, 230000, false,
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, üldkasutus; DAB+ võib piirkonniti segada."),
              QStringLiteral(
                  "Vfg. 37/2026: 50 mW ERP, general public; DAB+ may cause regional limitations.")},
             {470000, 608000, false,
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, AINULT professionaalseks tootmiseks; 25 kHz samm; "
                             "kehtib kuni 31.12.2030. DVB-T on primaarne."),
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, professional production ONLY; 25 kHz raster; valid "
                             "until 2030-12-31. DVB-T is primary.")},
             {614000, 698000, false,
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, ainult professionaalseks tootmiseks; kuni 31.12.2030. "
                             "608–614 MHz (raadioastronoomia) välistatud."),
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, professional production only; until 2030-12-31. "
                             "608–614 MHz (radio astronomy) excluded.")},
             {736000, 753000, false,
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, üldkasutus (700 MHz dupleksvahe)."),
              QStringLiteral("Vfg. 37/2026: 50 mW ERP, general public (700 MHz duplex gap).")},
             {821500, 826000, false,
              QStringLiteral("SRD üldluba Vfg. 91/2025 (EL 2025/105): käeshoitav 20 mW, kehal kantav 100 mW "
                             "e.i.r.p. (täpsed väärtused kontrollimata)."),
              QStringLiteral("SRD general authorisation Vfg. 91/2025 (EU 2025/105): handheld 20 mW, "
                             "body-worn 100 mW e.i.r.p. (exact values unverified).")},
             {826000, 832000, false, QStringLiteral("Vfg. 91/2025: 100 mW e.i.r.p."),
              QStringLiteral("Vfg. 91/2025: 100 mW e.i.r.p.")},
             {863000, 865000, false, QStringLiteral("Vfg. 91/2025: 10 mW."),
              QStringLiteral("Vfg. 91/2025: 10 mW.")},
             {1350000, 1400000, false,
              QStringLiteral("Vfg. 37/2026: 50 mW EIRP, üldkasutus, AINULT siseruumides."),
              QStringLiteral("Vfg. 37/2026: 50 mW EIRP, general public, indoor ONLY.")},
             {1452000, 1492000, true,
              QStringLiteral("Individuaalne luba (Einzelzuteilung), valikuline lisaplokk, jagatud mobiilside "
                             "allalülinkiga — ainult kui muud sagedust pole."),
              QStringLiteral("Individual assignment, optional extra block shared with mobile downlink — only "
                             "if no other frequency is usable.")},
             {1492000, 1525000, true,
              QStringLiteral("Individuaalne luba (Einzelzuteilung), ainult siseruumides; tasuline."),
              QStringLiteral("Individual assignment, indoor only; fees apply.")},
             {1785000, 1805000, false,
              QStringLiteral("Vfg. 91/2025 (EL 2025/105): 20 mW, kehal kantav/SSP 50 mW e.i.r.p. (täpsed "
                             "väärtused kontrollimata)."),
              QStringLiteral("Vfg. 91/2025 (EU 2025/105): 20 mW, body-worn/SSP 50 mW e.i.r.p. (exact values "
                             "unverified).")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Üldluba (SRD 10 mW e.i.r.p. / lairiba 100 mW e.i.r.p.)."),
              QStringLiteral("General authorisation (SRD 10 mW e.i.r.p. / wideband 100 mW e.i.r.p.).")},
         }},
        {QStringLiteral("uk"),
         QStringLiteral("Ühendkuningriik"),
         QStringLiteral("United Kingdom"),
         {21, 470000, 8000},
         QStringLiteral("medium"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.ofcom.org.uk/spectrum/space-and-satellites"),
          QStringLiteral("https://www.ofcom.org.uk/spectrum/radio-spectrum-and-the-law"),
          QStringLiteral("https://www.ofcom.org.uk/manage-your-licence/radiocommunication-licences/pmse"),
          QStringLiteral("https://www.ofcom.org.uk/about-ofcom/policies-and-guidelines/ir2030"),
          QStringLiteral("https://www.legislation.gov.uk")},
         {
             {173700, 175100, false,
              QStringLiteral("Litsentsivaba (IR2030): 10 mW, kanalid 173,8–175,0 MHz."),
              QStringLiteral("Licence-exempt (IR2030): 10 mW, channels 173.8–175.0 MHz.")},
             {175100, 216000, true,
              QStringLiteral("Ofcom PMSE luba (jagatud või koordineeritud), 50 mW e.r.p. vaid määratud "
                             "kanalitel; osa sagedusi Põhja-Iirimaal pole saadaval."),
              QStringLiteral("Ofcom PMSE licence (shared or coordinated), 50 mW e.r.p. on designated "
                             "frequencies only; some not available in Northern Ireland.")},
             {470000, 606500, true,
              QStringLiteral("Ofcom koordineeritud (asukoha/sündmuse) PMSE luba; 50 mW mikrofonid/IEM; DTT "
                             "vahelduvad kanalid."),
              QStringLiteral(
                  "Ofcom coordinated (site/event) PMSE licence; 50 mW mics/IEM; DTT interleaved spectrum.")},
             {606500, 613500, true,
              QStringLiteral("Kanal 38: UK-ülene jagatud luba (UK Wireless Microphone Licence, 1–2 a), 50 mW "
                             "e.r.p., kaitseta."),
              QStringLiteral("Channel 38: UK-wide shared licence (UK Wireless Microphone Licence, 1–2 yr), "
                             "50 mW e.r.p., unprotected.")},
             {614000, 694000, true, QStringLiteral("Ofcom koordineeritud PMSE luba; DTT vahelduvad kanalid."),
              QStringLiteral("Ofcom coordinated PMSE licence; DTT interleaved spectrum.")},
             {821500, 832000, false,
              QStringLiteral("Litsentsivaba audio-PMSE alates 2026 (Ofcomi otsus 27.10.2025; IR2030). Varem "
                             "jagatud luba. Jõustumise kuupäev kontrollimata."),
              QStringLiteral("Licence-exempt audio PMSE since 2026 (Ofcom statement 27 Oct 2025; IR2030). "
                             "Previously shared licence. Exact commencement unverified.")},
             {863000, 865000, false, QStringLiteral("Litsentsivaba: 10 mW e.r.p."),
              QStringLiteral("Licence-exempt: 10 mW e.r.p.")},
             {1517000, 1525000, true,
              QStringLiteral("PMSE individuaalne luba (1517–1518 piiratud); jagatud MSS-iga."),
              QStringLiteral("PMSE individual licence (1517–1518 limited); shared with MSS.")},
             {1785000, 1805000, false,
              QStringLiteral("Litsentsivaba audio-PMSE alates 2026 (Ofcomi otsus 27.10.2025); 50 mW. "
                             "Põhja-Iirimaal varem mitte saadaval; 1800–1805 MHz mitte 10 km raadiuses "
                             "Oakhangerist, Colernest ja Menwith Hillist — kontrolli."),
              QStringLiteral("Licence-exempt audio PMSE since 2026 (Ofcom statement 27 Oct 2025); 50 mW. "
                             "Previously unavailable in Northern Ireland; 1800–1805 MHz not within 10 km of "
                             "Oakhanger, Colerne, Menwith Hill — verify.")},
             {1880000, 1900000, false,
              QStringLiteral("DECT (nt digitaalsed intercom-süsteemid), üldluba; mitte PMSE-mikrofoniala."),
              QStringLiteral("DECT (e.g. digital intercoms), general authorisation; not a PMSE mic band.")},
             {2400000, 2483500, false,
              QStringLiteral("Üldluba (SRD 10 mW e.i.r.p. / lairiba 100 mW e.i.r.p.)."),
              QStringLiteral("General authorisation (SRD 10 mW e.i.r.p. / wideband 100 mW e.i.r.p.).")},
         }},
        {QStringLiteral("us"),
         QStringLiteral("USA"),
         QStringLiteral("United States"),
         {14, 470000, 6000},
         QStringLiteral("high"),
         QStringLiteral("2026-10-11"),
         {QStringLiteral("https://www.fcc.gov/wireless-microphones"),
          QStringLiteral("https://www.ecfr.gov/current/title-47/chapter-I/subchapter-A/part-15"),
          QStringLiteral("https://www.ecfr.gov/current/title-47/chapter-I/subchapter-C/part-74")},
         {
             {54000, 72000, false,
              QStringLiteral("TV K2–4: §15.236 litsentsivaba 50 mW EIRP; Part 74 litsentsiga 50 mW EIRP."),
              QStringLiteral("TV ch 2–4: §15.236 unlicensed 50 mW EIRP; Part 74 licensed 50 mW EIRP.")},
             {76000, 88000, false, QStringLiteral("TV K5–6: §15.236 50 mW EIRP; Part 74 50 mW."),
              QStringLiteral("TV ch 5–6: §15.236 50 mW EIRP; Part 74 50 mW.")},
             {174000, 216000, false, QStringLiteral("TV K7–13: §15.236 50 mW EIRP; Part 74 50 mW EIRP."),
              QStringLiteral("TV ch 7–13: §15.236 50 mW EIRP; Part 74 50 mW EIRP.")},
             {470000, 608000, false,
              QStringLiteral("TV K14–36: §15.236 litsentsivaba 50 mW EIRP vabadel kanalitel; Part 74 "
                             "litsentsiga (LPAS) 250 mW juhtivuslik, ≥4 km väljaspool TV-jaama "
                             "kaitsekontuuri. 488–494 MHz Hawaiil Part 74 jaoks välistatud."),
              QStringLiteral("TV ch 14–36: §15.236 unlicensed 50 mW EIRP on vacant channels; Part 74 "
                             "licensed (LPAS) 250 mW conducted, ≥4 km outside co-channel TV protected "
                             "contour. 488–494 MHz excluded for Part 74 in Hawaii.")},
             {614000, 616000, false,
              QStringLiteral("600 MHz kaitseriba: §15.236 litsentsivaba 20 mW EIRP. (608–614 K37 "
                             "raadioastronoomia — keelatud.)"),
              QStringLiteral("600 MHz guard band: §15.236 unlicensed 20 mW EIRP. (608–614 ch 37 radio "
                             "astronomy — prohibited.)")},
             {653000, 657000, true,
              QStringLiteral("600 MHz dupleksvahe: ainult Part 74 litsentsiga, 20 mW EIRP."),
              QStringLiteral("600 MHz duplex gap: Part 74 licensed only, 20 mW EIRP.")},
             {657000, 663000, false,
              QStringLiteral("600 MHz dupleksvahe: §15.236 litsentsivaba 20 mW EIRP (jagatud white-space "
                             "seadmetega)."),
              QStringLiteral("600 MHz duplex gap: §15.236 unlicensed 20 mW EIRP (shared with white-space "
                             "devices).")},
             {902000, 928000, false, QStringLiteral("ISM, §15.247 (digitaalsüsteemid)."),
              QStringLiteral("ISM, §15.247 (digital systems).")},
             {941500, 944000, true, QStringLiteral("Part 74 Subpart H (LPAS), kuni 1 W."),
              QStringLiteral("Part 74 Subpart H (LPAS), up to 1 W.")},
             {944000, 952000, true, QStringLiteral("Part 74 Subpart H (LPAS), kuni 1 W."),
              QStringLiteral("Part 74 Subpart H (LPAS), up to 1 W.")},
             {952850, 956250, true, QStringLiteral("Part 74 Subpart H (LPAS), kuni 1 W."),
              QStringLiteral("Part 74 Subpart H (LPAS), up to 1 W.")},
             {956450, 959850, true, QStringLiteral("Part 74 Subpart H (LPAS), kuni 1 W."),
              QStringLiteral("Part 74 Subpart H (LPAS), up to 1 W.")},
             {1435000, 1525000, true,
              QStringLiteral(
                  "Part 74 LPAS, 250 mW; teisene lennundustelemeetria suhtes — koordineerimine AFTRCC-ga."),
              QStringLiteral(
                  "Part 74 LPAS, 250 mW; secondary to aeronautical telemetry — coordinate with AFTRCC.")},
             {1920000, 1930000, false, QStringLiteral("UPCS / DECT 6.0, Part 15 Subpart D."),
              QStringLiteral("UPCS / DECT 6.0, Part 15 Subpart D.")},
             {2400000, 2483500, false, QStringLiteral("ISM, §15.247."), QStringLiteral("ISM, §15.247.")},
             {6875000, 6900000, true, QStringLiteral("Part 74 LPAS."), QStringLiteral("Part 74 LPAS.")},
             {7100000, 7125000, true, QStringLiteral("Part 74 LPAS."), QStringLiteral("Part 74 LPAS.")},
         }},
    };
}
