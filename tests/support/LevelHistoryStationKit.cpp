/*
 * Fills a store with linked station records, then records one set of meter levels against it at
 * the given time.
 */
#include "support/LevelHistoryStationKit.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include "devices/LevelHistory.h"
#include "devices/MeterStore.h"
#include "support/StoreTestData.h"
#include "support/TestStore.h"

LevelHistoryStationKit::LevelHistoryStationKit(const QDateTime& at)
{
    using namespace StoreTestData;
    StationRead& s = kit.store;
    TestStore::ingest(s, path(kLinks, 10), parsed(R"({"modeId":4})"));
    TestStore::ingest(s, path(kLinks, 11), parsed(R"({"modeId":4})"));
    TestStore::ingest(s, path(kLinks, 20), parsed(R"({"modeId":7})"));
    TestStore::ingest(s, path(kOutputs, 3), parsed(R"({"micAudiolinkId":10})"));
    TestStore::ingest(s, path(kOutputs, 4), parsed(R"({"micAudiolinkId":11})"));
    TestStore::ingest(s, path(kInputs, 6), parsed(R"({"iemAudiolinkId":20,"inputSource":"Madi2"})"));
    // Link ids join a device to its channels: Vox's mic link 10 is on output 3, its IEM link 20 on
    // input 6.
    TestStore::ingest(s, path(kPaired, 1), parsed(R"({"type":"SEK","name":"Vox","serial":"1111111111",
                                          "state":"Connected","micAudiolinkId":10,"iemAudiolinkId":20})"));
    TestStore::ingest(s, path(kPaired, 2), parsed(R"({"type":"SKM","name":"Bass","serial":"2222222222",
                                          "state":"Connected","micAudiolinkId":11})"));
    TestStore::ingest(s, path(kPaired, 3), parsed(R"({"type":"SEK","name":"Spare","serial":"3333333333",
                                          "state":"Connected"})"));
    // Positions match the channel ids above: in madi2Out, -10 at index 3 is Vox's mic and -20 at
    // index 4 is Bass's; in madi2In, -12 and -14 at 6 and 7 are Vox's stereo IEM.
    const QHash<QString, MeterBank> raw{{"madi2Out", MeterBank{{-60, -60, -60, -10, -20}, {}}},
                                        {"madi2In", MeterBank{{-60, -60, -60, -60, -60, -60, -12, -14}, {}}}};
    // Comes last, as the routes must be in the store passed along with the levels.
    LevelHistory::shared().ingest(raw, s, at);
}
