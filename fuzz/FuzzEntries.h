#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

/// The entry of every fuzz target: one function per parser or hostile-input
/// entry, taking the raw bytes a peer or a file could hand over. libFuzzer
/// calls them from fuzz/fuzz_main.cpp (clang); the test build replays the
/// seeds and reproducers under fuzz/ through the same functions.
///
/// A fault is a crash or a sanitizer finding; an entry that checks a promise
/// of the code (a value written reads back the same) aborts when it breaks.
/// Each entry returns 0. The process needs a QCoreApplication and a
/// throw-away user profile (the offline station reads the user defaults);
/// only the user-defaults entries write files, and only inside that profile.
namespace FuzzEntries {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target
{
    QString name; ///< the folder name under fuzz/corpus and fuzz/reproducers
    Entry entry;
};

/// JSON text: parsed, written and read back to the same value.
int jsonValue(const uint8_t* data, size_t size);
/// A peer's JSON text read as every JSON peer's answer is (PeerText);
/// aborts when a text keeps a control character, a key or a name or serial
/// keeps a line or layout character, or cleaning the result again changes it.
int peerJSON(const uint8_t* data, size_t size);
/// Event-stream bytes in chunks through the line splitter and the parser.
int eventStream(const uint8_t* data, size_t size);
/// Binary or XML property list: parsed; a map read is written and read again.
int propertyList(const uint8_t* data, size_t size);
/// A ".tellarion-settings" file: preview and prepared import (no writing).
int settingsImport(const uint8_t* data, size_t size);
/// An offline station file: loaded, attached to a store, asked to add a
/// device and a link, written again.
int offlineStationFile(const uint8_t* data, size_t size);
/// A setup or offline station file through the setup reader, made into a
/// new offline station and encoded again.
int setupFile(const uint8_t* data, size_t size);
/// A setup file applied to an offline station with every part on; aborts
/// when a request leaves the paths a setup writes.
int setupApply(const uint8_t* data, size_t size);
/// A JSON object of REST path → value fed to the store's ingest, then the
/// store's interface verdicts.
int storeIngest(const uint8_t* data, size_t size);
/// An SSC reply datagram, also through the error envelope and the limits
/// readers; aborts when the envelope disagrees with itself, an error path
/// keeps a blank at its ends, a limit describes nothing or a limit number
/// is below 1.
int sscReply(const uint8_t* data, size_t size);
/// A typed "host" or "host:port" (UTF-8): read as an address and as an SSC
/// target; aborts when a text without a colon is refused or changed, a port
/// does not read back from host and number, or a target sits on port 0.
int typedAddress(const uint8_t* data, size_t size);
/// An L 6000 charger's SSC datagram read by the charger codec alone as its
/// identity answer, as the answer for each of its four modules, as the
/// answer to the name's limits question, write and read-back, as a
/// datagram of a subscription link (its notifications taken into the
/// charger read from it) and as a schema answer (its branches and the
/// leaves a dump would ask); aborts when a bay breaks the bay rules (no
/// measured value or charging without a battery, a state of charge outside
/// 0…100, a type name without a type code, a bay id twice), a notification
/// makes, drops or moves a bay, values come without confirming the
/// subscription, an unsupported leaf is empty or under "osc", a branch is no
/// empty object, leaves come out of order or a dump would ask a leaf that
/// names an action, a name limit is below 1, the name cut to its limit is
/// no prefix of it or changes when cut again, or an answer reads as no
/// reply.
int chargerReply(const uint8_t* data, size_t size);
/// An EM 6000 receiver's SSC datagram read twice into a receiver record by
/// the codec alone (no manager); aborts when the record loses its two
/// channels, when the limits it reported give a clock choice without a
/// label, a carrier range out of order, a name limit below 1 or a
/// coordination range without a bounded grid, or when a path taken out of
/// the reply is still reported.
int d6000Reply(const uint8_t* data, size_t size);
/// An answer to the Digital 6000 probe read into a probe result; aborts
/// when the receiver id keeps a separator or lower case.
int d6000Probe(const uint8_t* data, size_t size);
/// One block of an EM 6000 receiver's scan results (a JSON array) applied
/// twice to a scan, then its missing ranges; aborts on a progress outside
/// 0…1, a level that is no number, points out of order or more than 120
/// missing ranges out of order.
int d6000ScanBlock(const uint8_t* data, size_t size);
/// One receiver reply read twice by the codec alone into a receiver whose
/// rx1 scans and whose channels are walk-tested (scan config and result,
/// walk-test start and summary, meter samples); aborts as the scan block
/// does, and on walk-test samples beyond their bound.
int d6000ScanReply(const uint8_t* data, size_t size);
/// Lines of "METHOD path body" sent to a fresh offline station.
int offlineDispatch(const uint8_t* data, size_t size);
/// A JSON array of scan points: read, written and read back the same; its
/// hot points and nearest points asked for.
int scanPoints(const uint8_t* data, size_t size);
/// A stored coordination settings value: decoded, written and decoded back
/// the same; the settings then check a small plan.
int coordinatorSettings(const uint8_t* data, size_t size);
/// A stored list of manual exclusions: decoded, written and decoded back
/// the same; the ranges then restrict a small plan.
int manualExclusions(const uint8_t* data, size_t size);
/// An external equipment list (CSV or plain frequencies) read into groups,
/// written and read again: the second reading gives the same groups.
int externalCsv(const uint8_t* data, size_t size);
/// A Plenqo technician frequency list.
int plenqoCsv(const uint8_t* data, size_t size);
/// A base station's restrictions resource and one RF channel (two JSON texts
/// split at the first NUL byte): licence zones, ranges, bandwidth choices,
/// violation reasons with their tip, and an antenna's interference report.
int rfRestrictions(const uint8_t* data, size_t size);
/// Bytes from a Shure device's TCP port, arriving in chunks: messages cut
/// out of the receive buffer and read; what stays is one unfinished message.
int shureLine(const uint8_t* data, size_t size);
/// A Plenqo live feed answer: the first two bytes the HTTP status (big
/// end first), the rest its body; aborts when the outcome breaks its rules.
int plenqoLiveAnswer(const uint8_t* data, size_t size);
/// A vendor web page through the firmware release check's readers.
int firmwarePage(const uint8_t* data, size_t size);
/// A script of a station's web interface: its references, API paths and
/// scan passages, held to the patterns they stand for on short inputs.
int webUIScript(const uint8_t* data, size_t size);
/// A work session file: decoded, written and decoded back the same; its
/// preferences read as a property list, its devices read as the stored plan,
/// its base stations' setups and its offline stations read as they are opened.
int sessionFile(const uint8_t* data, size_t size);
/// A device memory file: decoded, written, and read back into the same
/// bytes; each entry's connections text.
int deviceMemoryFile(const uint8_t* data, size_t size);
/// A stored scan file: decoded, written and decoded back the same; its
/// points cleaned, measured and merged with themselves.
int storedScan(const uint8_t* data, size_t size);
/// A base station's scan results document: the result read and turned into
/// points, which are merged with the result's other trace.
int scanResult(const uint8_t* data, size_t size);
/// Another tool's scan file: decoded as an import does and recognised;
/// aborts when a recognised scan breaks the promises of its points.
int scanFile(const uint8_t* data, size_t size);
/// Bytes from a tinySA's shell: the first line is the command, the rest
/// what arrived; the reply cut out and its scan levels read.
int tinySAReply(const uint8_t* data, size_t size);
/// Bytes from an RF Explorer: the configuration read, then sweep frames cut
/// from the front as the sweep loop does; aborts when a step takes no bytes
/// or more than there are.
int rfExplorerReply(const uint8_t* data, size_t size);
/// A P10T transmitter's reports: every message cut out of the bytes is
/// applied to one channel as the PSM 1000 codec applies it; aborts when a
/// frequency is not positive or a meter value not finite.
int psm1000Reports(const uint8_t* data, size_t size);
/// Bytes from a P10T transmitter's TCP port, arriving in chunks: every
/// message read into the transmitter's record by the PSM 1000 codec, with
/// name writes in flight; aborts when the record loses its shape, a value
/// breaks its rules or the report contradicts the record.
int psm1000Messages(const uint8_t* data, size_t size);
/// Bytes from an Axient Digital receiver's TCP port, arriving in chunks
/// (the first byte picks their length): each batch of messages read into
/// a four-channel record by AXParse; aborts when the record loses its
/// shape (2 or 4 channels numbered from 1 with their ids), a slot number
/// leaves 1…8 or a level is not finite.
int axientReply(const uint8_t* data, size_t size);
/// Commands to a simulated Axient Digital receiver: each one cut out of
/// the bytes by the device's framing (ShureSimFrames, in pieces of seven
/// characters, bound at 200), split by ShureSimRequest and handled by the
/// receiver (with no client connected); aborts when the framing reads an
/// overlong command or one past its bound, a split piece breaks its rules
/// or the receiver's state leaves its ranges.
int axientSimCommand(const uint8_t* data, size_t size);
/// Bytes from a Shure charger's TCP port, arriving in chunks (the first
/// byte picks their length): each batch of messages read into an
/// eight-bay record by SBCParse; aborts when the bays leave their order
/// (numbered from 1 without a gap, at most 16 or the model's count) or a
/// value leaves what the parser promises.
int sbcReply(const uint8_t* data, size_t size);
/// Commands to a simulated charger: each one cut out of the bytes by the
/// device's framing (as for the Axient receiver) and handled by the charger
/// (no client connected), with a charging step after each; aborts as the
/// framing does, when its name breaks the name rules or a battery leaves
/// 0…100.
int sbcSimCommand(const uint8_t* data, size_t size);
/// ULX-D receiver replies (the first byte picks the read size) framed and
/// read into a four-channel record by ULXParse; aborts when the record
/// loses its shape (1, 2 or 4 channels numbered from 1 with their ids), a
/// level is not finite or a frequency is negative.
int ulxdReply(const uint8_t* data, size_t size);
/// Commands to a simulated ULXD4Q receiver: the bytes framed by the
/// device's framing (as for the Axient receiver), split by ShureSimRequest
/// and handled by the receiver (with no client connected); aborts as the
/// framing does and when the receiver's state leaves its ranges.
int ulxdSimCommand(const uint8_t* data, size_t size);
/// A Shure device's answers to the probe, arriving in chunks: read for the
/// device name and a P10T model until they decide; aborts when the buffer
/// keeps more than one unfinished answer or a found verdict lacks its name.
int shureProbeAnswer(const uint8_t* data, size_t size);
/// A datagram answering the Shure SLP search, judged by its reply filter
/// as the search thread judges it.
int shureSLPReply(const uint8_t* data, size_t size);
/// An EW-DX receiver's event: the first line the path, the rest the JSON
/// value, read into fresh records as the manager ingests it; the rest also
/// read as the session's version, identity and legacy-mode answers. Aborts
/// when a record breaks the promises of its fields.
int ewdxEvent(const uint8_t* data, size_t size);
/// An EW-DX receiver's SSCv1 datagram, read into fresh records as the
/// manager ingests any SSCv1 reply, and its error list as a refusal is
/// written. Aborts when a record breaks the promises of its fields.
int ewdxV1Reply(const uint8_t* data, size_t size);
/// A base station's documents (a JSON object of REST path → value) in a
/// store, read as the overview page reads them: pending audio actions,
/// temperature, station values, the connected count and every RF card text.
int overviewDocuments(const uint8_t* data, size_t size);
/// A base station's interface documents (path → value, as above) read as
/// the interface strip and the Dante network sheet read them, both ports
/// loaded, checked and made into the settings to send. Aborts when an Auto
/// setting reports a problem or a Fixed one sends untrimmed text.
int interfaceDocuments(const uint8_t* data, size_t size);

/// Text dropped on a device row from elsewhere, read as a device id;
/// aborts when an id does not read back from its own decimal text.
int deviceDropText(const uint8_t* data, size_t size);
/// The station probe's three answers (version, identity, site), split at
/// NUL bytes, each "<status>[ <WWW-Authenticate>]", a line break and the
/// body, read as the probe reads them; aborts when a station is found from a
/// version answer that is neither 200 nor 401, a login answer gives a
/// protocol version, the station's address, source or certificate change,
/// the firmware loses the protocol version, or a failed identity or site
/// answer gives it an identity or a name.
int stationProbe(const uint8_t* data, size_t size);
/// A DNS-SD daemon's texts for a browsed and resolved service (two bytes of
/// port, big end first, then instance name, type, domain, printed address
/// and host name line by line), read into the instance and the resolution,
/// and the host name read by the EW-DX search through the browser seam.
/// Aborts when an address keeps its zone, a resolution without an address
/// has a port or one with an address loses it, a host name is lost or an
/// empty one counts, or the resolution changes on its way to the search.
int dnssdResult(const uint8_t* data, size_t size);
/// A tinySA's "version" and "info" replies, split at the first NUL byte:
/// the version, the model and its name read as the connection reads them;
/// aborts when the version or name spans lines, the model is not the one
/// the version names, the name comes from a line that names no tinySA, or
/// they break the saved scan's CSV head.
int tinySAIdentity(const uint8_t* data, size_t size);
/// A user-defaults file holding certificate pins ("certPin." + host): each
/// host's pin read as a connection showing a station's certificate reads
/// it. Aborts when the outcome differs from the decision on the stored
/// text, a pin does not refuse another certificate, or a pinned fingerprint
/// does not read back and hold for the next connection. Writes the file
/// into the profile and puts the one before back.
int certificatePins(const uint8_t* data, size_t size);
/// /proc/net/dev text after a first line naming the interface; aborts when
/// its counters change with lines after them or with CR LF line ends.
int procNetDev(const uint8_t* data, size_t size);
/// The settings file's sealed password box: the bytes opened as a box, and
/// sealed and opened as the JSON it holds. Aborts when a box seals under a
/// short key, opens under another key or after a byte changed, or when the
/// passwords read, sealed again as an export writes them, read otherwise.
int sealedBox(const uint8_t* data, size_t size);
/// A user-defaults file (CBOR) loaded as the stores load it at start-up and
/// read with every typed reader; aborts when, after one other key was set
/// and the file written again, any key reads otherwise.
int userDefaults(const uint8_t* data, size_t size);
/// A Dante device's ARC reply: read as it came by every parser, and with a
/// header for the opcode the first byte picks (counts, names, transmit or
/// receive page) put before the rest; aborts when a parser gives more
/// records than a page holds, an empty transmit name, a sample rate out of
/// range or a receive channel numbered 0.
int danteARCReply(const uint8_t* data, size_t size);
/// DNS-SD result sets of the four Dante service types, taken one after the
/// other into the device list: sets split at empty lines, a line being the
/// type (first byte), the instance name and TXT strings split at tabs.
/// Aborts when a device is listed twice or out of order, has a service
/// outside the four, channels without the channel service, a rate or
/// latency below 1, or when a resolution is asked for a channel instance or
/// twice for one key.
int danteServiceResults(const uint8_t* data, size_t size);
/// An answer of the feedback service: its verdict, the record of a send and
/// the merge of a status answer into three kept records (two of one id).
/// Aborts when a verdict contradicts itself, a merge changes what
/// identifies a record, touches the second record of an id, makes a record
/// unseen without a reply text for its id, changes anything when it refuses the
/// answer, or when the merged list does not store and read back as it is.
int feedbackReply(const uint8_t* data, size_t size);

/// The stored device groups (user defaults "deviceGroups"): read, every
/// group's colour and name as shown, written as a save writes them; aborts
/// when what was read cannot be written or does not read back whole and the
/// same.
int deviceGroups(const uint8_t* data, size_t size);
/// The kept feedback records (user defaults "app.feedback.sent") read as
/// they are at start-up; aborts when they cannot be written or do not read
/// back the same.
int feedbackItems(const uint8_t* data, size_t size);
/// The kept results of the firmware release check's web sources; aborts
/// when a source's raw name does not read back, or the list cannot be
/// written or does not read back the same.
int updateSourceResults(const uint8_t* data, size_t size);
/// The kept external equipment projects, their groups' names as shown;
/// aborts when what was read cannot be written or does not read back whole
/// and the same.
int externalDevices(const uint8_t* data, size_t size);
/// The kept PSM 1000 groups; aborts when they cannot be written or do not
/// read back the same.
int psm1000Groups(const uint8_t* data, size_t size);
/// The kept PSM 1000 meter calibration, asked for the level of extreme and
/// invalid readings; aborts when a level is NaN or below the floor, or the
/// calibration does not write and read back the same.
int psm1000Calibration(const uint8_t* data, size_t size);
/// A base station's answer to the scanner's settings question, shown and
/// saved as the scan page shows and saves it; aborts when a setting read is
/// not finite or its text keeps a control character.
int scanConfig(const uint8_t* data, size_t size);
/// A ".tellarion-settings" file imported (without a password) into a fresh
/// profile, then the next start's recovery run over it. Aborts when
/// anything is written beside the application's folders, a staged file or
/// the import's mark stays, an imported file does not hold its bytes, or
/// the recovery changes what a finished import left.
int settingsApply(const uint8_t* data, size_t size);

[[nodiscard]] const QList<Target>& all();

} // namespace FuzzEntries
