/*
 * Fills a GameModule from data.yaml in one pass over libyaml's events, without building a tree.
 * LoadDefinition gets the path by way of module.cfg, ReadDataYaml loads the bytes, and
 * ReadDataYamlBytes checks their bounds, parses them and hands the scalars to HandleScalar. Keys
 * and values are told apart by their text: HandleKey looks it up in the key tables and records
 * section, handler, target and width in state_, and text it does not accept goes to HandleValue,
 * whose number Store masks and writes to the current target. A key must therefore come before its
 * values. The stride check follows the parse.
 */
#include "module/ModuleReader.h"

#include <yaml.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/CommonTools.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"
#include "module/YamlNestingScan.h"

namespace fenmap {

namespace {

using Target = ModuleReaderState::Target;

// What a key points the reader at.
struct KeyTarget {
    Target target;
    // Number of low bits kept of a stored value: 8, 16 or 32, matching the element type of the
    // target.
    uint32_t width;
};

struct SectionKey {
    std::string_view key;
    int32_t section;
};
// These names are compared at mapping depth 0 only, so the same word deeper in the file does not
// switch the section.
constexpr SectionKey kSectionKeys[] = {
    {"levelPointerArrayHandlers", ModuleReaderState::kLevelHandlers},
    {"otherPointerArrayHandlers", ModuleReaderState::kOtherHandlers},
    {"pointerHandlersBanks", ModuleReaderState::kHandlerBanks},
    {"miscData", ModuleReaderState::kMiscData},
};

struct HandlerKey {
    std::string_view key;
    // A pointer to member lets the table be constexpr and independent of a module; HandleKey
    // applies it to module_ to reach the actual handler.
    PointerArrayHandler GameModule::*handler;
};
constexpr HandlerKey kLevelHandlerKeys[] = {
    {"pahMapAlloc", &GameModule::pahMapAlloc},
    {"pahTileLoad", &GameModule::pahTileLoad},
    {"pahPal", &GameModule::pahPal},
    {"pahMapLayout", &GameModule::pahMapLayout},
    {"pahTile32", &GameModule::pahTile32},
    {"pahUnit", &GameModule::pahUnit},
    {"pahTileLoadType2", &GameModule::pahTileLoadType2},
};
constexpr HandlerKey kOtherHandlerKeys[] = {
    {"pahMapAreaMovement", &GameModule::pahMapAreaMovement},
};

struct BankKey {
    std::string_view key;
    BankMap GameModule::*bankMap;
};
constexpr BankKey kBankKeys[] = {
    {"phSprite", &GameModule::phSprite},
    {"phMapScreenData", &GameModule::phMapScreenData},
};

struct MiscKey {
    std::string_view key;
    uint32_t GameModule::*scalar;
};
constexpr MiscKey kMiscKeys[] = {
    {"startGfxBg", &GameModule::startGfxBg},
    {"bgTileBanks", &GameModule::bgTileBanks},
    {"startGfxType2", &GameModule::startGfxType2},
    {"mapAllocDataStart", &GameModule::mapAllocDataStart},
    {"rooms", &GameModule::rooms},
    {"mapIndexes", &GameModule::mapIndexes},
    {"mapPtrStart", &GameModule::mapPtrStart},
    {"ptrEntranceScreen", &GameModule::ptrEntranceScreen},
    {"ptrEntranceBlock", &GameModule::ptrEntranceBlock},
    {"ptrExitRoom", &GameModule::ptrExitRoom},
    {"ptrExitEntrance", &GameModule::ptrExitEntrance},
    {"roomEntrances", &GameModule::roomEntrances},
    {"roomExits", &GameModule::roomExits},
    {"ptrTileLoadType2", &GameModule::ptrTileLoadType2},
    {"ptrRoomMusic", &GameModule::ptrRoomMusic},
    {"areas", &GameModule::areas},
    {"firstNeutralArea", &GameModule::firstNeutralArea},
    {"ptrAreaEndItem", &GameModule::ptrAreaEndItem},
    {"ptrAreaParachute", &GameModule::ptrAreaParachute},
    {"areaFirstNAchamber", &GameModule::areaFirstNAchamber},
    {"areaLastNAchamber", &GameModule::areaLastNAchamber},
    {"ptrNA_ChamberItem", &GameModule::ptrNA_ChamberItem},
    {"ptrNA_ChItemAddress", &GameModule::ptrNA_ChItemAddress},
    {"ptrMapAreaXY", &GameModule::ptrMapAreaXY},
    {"ptrMapTruckInit", &GameModule::ptrMapTruckInit},
    {"numOfMapTrucks", &GameModule::numOfMapTrucks},
    {"ptrMapPalette", &GameModule::ptrMapPalette},
    {"ptrMapTileMap", &GameModule::ptrMapTileMap},
    {"ptrMapPathPreviewSpriteAddr", &GameModule::ptrMapPathPreviewSpriteAddr},
    {"ptrMapQuadSpriteTable", &GameModule::ptrMapQuadSpriteTable},
    {"ptrMapAttributeTable", &GameModule::ptrMapAttributeTable},
    {"bpahTruckMovement_bank", &GameModule::bpahTruckMovement_bank},
    {"bpahTruckMovement_dMemStart", &GameModule::bpahTruckMovement_dMemStart},
    {"bpahTruckMovement_dMemEdge", &GameModule::bpahTruckMovement_dMemEdge},
    {"bpahTruckMovement_pMemStart", &GameModule::bpahTruckMovement_pMemStart},
    {"bpahTruckMovement_pMemEdge", &GameModule::bpahTruckMovement_pMemEdge},
};
// Adding or dropping a row without changing this count stops the build, which catches a key lost
// by accident.
static_assert(std::size(kMiscKeys) == 36);

// The top-level sequences; they are keys at depth 0 only.
std::optional<KeyTarget> ArrayTarget(GameModule& module, std::string_view key) {
    // The spans take their lengths from the arrays in GameModule, so resizing an array there needs
    // no change here. The width has to follow the element type, though.
    if (key == "unitSpriteReg") {
        return KeyTarget{Target(std::span<uint8_t>(module.unitSpriteReg)), 8};
    }
    if (key == "unitSpriteAddress") {
        return KeyTarget{Target(std::span<uint16_t>(module.unitSpriteAddress)), 16};
    }
    if (key == "gameMapTileChunks") {
        return KeyTarget{Target(std::span<uint8_t>(module.gameMapTileChunks)), 8};
    }
    if (key == "itemInGameSpriteAddress") {
        return KeyTarget{Target(std::span<uint16_t>(module.itemInGameSpriteAddress)), 16};
    }
    return std::nullopt;
}

// The handler sub-keys, in the order SubKeyTarget numbers them.
constexpr std::string_view kSubKeys[] = {"pBank", "pMemStart", "pMemEdge",
                                         "dEdge", "dBank",     "pointerPad"};

// The index is a position in kSubKeys, so reordering that list means reordering these cases.
// Single fields are wrapped as spans of one element, which lets Store write them the same way as
// the dBank list. The last name, pointerPad, is served by the default case.
KeyTarget SubKeyTarget(PointerArrayHandler& handler, size_t index) {
    switch (index) {
        case 0:
            return {Target(std::span<uint8_t>(&handler.tableBank, 1)), 8};
        case 1:
            return {Target(std::span<uint16_t>(&handler.tableStart, 1)), 16};
        case 2:
            return {Target(std::span<uint16_t>(&handler.tableEdge, 1)), 16};
        case 3:
            return {Target(std::span<uint16_t>(&handler.dataEdge, 1)), 16};
        case 4:
            return {Target(std::span<uint8_t>(handler.banks)), 8};
        default:
            return {Target(std::span<uint32_t>(&handler.stride, 1)), 32};
    }
}

// The failures of a read, thrown as their message text and caught by
// ReadDataYaml, which shows it.
struct ReadFailure {
    std::string text;
};

// "line L, column C", counted from 1 as editors show them.
std::string LineAndColumn(size_t line, size_t column) {
    return "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1);
}

// Where the parser stopped in the file at path and why, in its own words:
// "modules/x/data.yaml, line 4, column 15: found unexpected end of stream
// (while scanning a quoted scalar at line 4, column 15)".
std::string DescribeParseError(const std::string& path, const yaml_parser_t& parser,
                               const std::vector<uint8_t>& bytes) {
    size_t line = parser.problem_mark.line;
    size_t column = parser.problem_mark.column;
    if (parser.error == YAML_READER_ERROR) {
        // The reader (bad encoding) gives a byte offset instead of a mark.
        line = 0;
        column = 0;
        // Capping the offset at the buffer's size keeps the count below inside the bytes.
        const size_t end = std::min(parser.problem_offset, bytes.size());
        for (size_t i = 0; i < end; ++i) {
            if (bytes[i] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
    }
    std::string text = CommonTools::Shortened(path) + ", " + LineAndColumn(line, column) + ": ";
    // The problem and context texts can be null, and appending a null pointer to a string is
    // undefined, so both are tested.
    text += parser.problem != nullptr ? parser.problem : "unknown problem";
    if (parser.context != nullptr) {
        text += std::string(" (") + parser.context + " at " +
                LineAndColumn(parser.context_mark.line, parser.context_mark.column) + ")";
    }
    return text;
}

// A definition larger than this, or nesting deeper, is refused as a parse
// error before libyaml sees it: no real definition comes near, and libyaml
// spends seconds on a deeply nested text before its first event.
constexpr size_t kMaxDefinitionBytes = size_t{16} << 20;
constexpr size_t kMaxNesting = 64;

void RefuseUnbounded(const std::vector<uint8_t>& bytes, const std::string& path) {
    const std::string where = CommonTools::Shortened(path);
    // A file of exactly 16 MiB passes. Testing the size first also bounds the work of the nesting
    // scan that follows.
    if (bytes.size() > kMaxDefinitionBytes) {
        throw ReadFailure{std::string(ModuleReader::kParseFailedText) + "\n" + where +
                          ": the file holds " + std::to_string(bytes.size()) +
                          " bytes, more than a game definition can (16 MiB)"};
    }
    if (const auto mark = YamlNestingScan::FindDeeperThan(bytes, kMaxNesting)) {
        throw ReadFailure{std::string(ModuleReader::kParseFailedText) + "\n" + where + ", " +
                          LineAndColumn(mark->line, mark->column) + ": nesting deeper than " +
                          std::to_string(kMaxNesting) + " levels"};
    }
}

// Owns an initialised libyaml parser.
class YamlParser {
  public:
    // The result is kept instead of thrown, so that ReadDataYamlBytes can report it with its own
    // message; the destructor deletes the parser only if this succeeded.
    YamlParser() : ready_(yaml_parser_initialize(&parser_) != 0) {}
    ~YamlParser() {
        if (ready_) {
            yaml_parser_delete(&parser_);
        }
    }
    // A copy would hold the same libyaml buffers, and both destructors would free them.
    YamlParser(const YamlParser&) = delete;
    YamlParser& operator=(const YamlParser&) = delete;

    bool Ready() const { return ready_; }
    yaml_parser_t* Get() { return &parser_; }

  private:
    // Must stay declared before ready_. Members are initialised in declaration order, and the
    // other way round this zeroing would wipe the parser that ready_'s initialiser had just set
    // up.
    yaml_parser_t parser_{};
    bool ready_;
};

// Owns one parsed event until the next is taken.
class YamlEvent {
  public:
    YamlEvent() = default;
    ~YamlEvent() {
        if (held_) {
            yaml_event_delete(&event_);
        }
    }
    YamlEvent(const YamlEvent&) = delete;
    YamlEvent& operator=(const YamlEvent&) = delete;

    // Takes the parser's next event; false on a parser error.
    bool Parse(yaml_parser_t* parser) {
        // Overwrites event_ without deleting an earlier one, so an object should take one event
        // only; the read loop makes a new YamlEvent per pass. After a parser error held_ is false
        // and the destructor deletes nothing.
        held_ = yaml_parser_parse(parser, &event_) != 0;
        return held_;
    }
    const yaml_event_t& Get() const { return event_; }

  private:
    yaml_event_t event_{};
    bool held_ = false;
};

}  // namespace

// The module and dialogs are kept as references and have to outlive the reader.
ModuleReader::ModuleReader(GameModule& module, Dialogs& dialogs, TraceSink trace)
    : module_(module), dialogs_(dialogs), trace_(std::move(trace)) {}

std::optional<ModuleConfig> ModuleReader::LoadDefinition(GameModule& module, Dialogs& dialogs,
                                                         const TraceSink& trace,
                                                         const std::string& baseDir) {
    // Comes first because the chosen module's folder gives the path of data.yaml. A failure here
    // has already been shown to the user, so the caller gets no second box.
    std::optional<ModuleConfig> config = ModuleConfig::Read(dialogs, baseDir);
    if (!config) {
        return std::nullopt;
    }
    // The reader is needed only for this call; what it read stays in module, and the returned
    // config tells where the module's other files are.
    ModuleReader reader(module, dialogs, trace);
    if (!reader.ReadDataYaml(config->DataYamlPath())) {
        return std::nullopt;
    }
    return config;
}

bool ModuleReader::ReadDataYaml(const std::string& path) {
    // On failure the reason goes into loadFailure_, and the null pointer passed on makes
    // ReadDataYamlBytes show it with the path.
    std::optional<std::vector<uint8_t>> bytes = WholeFile::Read(path, loadFailure_);
    return ReadDataYamlBytes(bytes ? &*bytes : nullptr, path);
}

bool ModuleReader::ReadDataYamlBytes(const std::vector<uint8_t>* bytes, const std::string& path) {
    // Clears section, target and depth left by an earlier read. The fields of module_ are not
    // reset, so a key absent from the file keeps the value it had.
    state_ = ModuleReaderState();
    try {
        YamlParser parser;
        if (!parser.Ready()) {
            throw ReadFailure{kInitFailedText};
        }
        if (bytes == nullptr) {
            // The reason is known when the file was read here (not for bytes
            // a caller hands over).
            throw ReadFailure{loadFailure_.empty()
                                  ? std::string(kLoadFailedText)
                                  : std::string(kLoadFailedText) + "\n" +
                                        WholeFile::FailureLine(path, loadFailure_)};
        }
        // Has to run before the parser receives the bytes, because its limits are there to spare
        // libyaml the work.
        RefuseUnbounded(*bytes, path);
        // libyaml keeps a pointer to the input instead of copying it, so the bytes must stay alive
        // and unchanged until the parsing loop is over.
        yaml_parser_set_input_string(parser.Get(), bytes->data(), bytes->size());

        bool finished = false;
        while (!finished) {
            // Declared inside the loop so that its destructor frees the event at the end of each
            // pass, including when an exception or return leaves it.
            YamlEvent event;
            if (!event.Parse(parser.Get())) {
                throw ReadFailure{std::string(kParseFailedText) + "\n" +
                                  DescribeParseError(path, *parser.Get(), *bytes)};
            }
            switch (event.Get().type) {
                case YAML_NO_EVENT:
                case YAML_STREAM_END_EVENT:
                case YAML_DOCUMENT_END_EVENT:
                    // Only the first document is read.
                    Trace("Now YAML reading ends.\nl");
                    finished = true;
                    break;
                case YAML_STREAM_START_EVENT:
                    Trace("Now YAML reading starts.\nl");
                    break;
                case YAML_DOCUMENT_START_EVENT:
                    Trace("Now YAML readins starts also.\nl");
                    break;
                case YAML_ALIAS_EVENT:
                    // Aliases are not resolved.
                    Trace("There was an alias.\nl");
                    break;
                case YAML_SCALAR_EVENT: {
                    const auto& scalar = event.Get().data.scalar;
                    // The view points into the event's own memory and is valid only during this
                    // pass; anything kept longer has to be copied.
                    std::string_view text(reinterpret_cast<const char*>(scalar.value),
                                          scalar.length);
                    if (!HandleScalar(text)) {
                        // The user chose to quit, so the stride questions are skipped as well. The
                        // destructors release the event and the parser.
                        return false;
                    }
                    break;
                }
                case YAML_SEQUENCE_START_EVENT:
                    Trace("There was a sequence start.\nl");
                    // From here on Store moves to the next element after each value. The target
                    // itself was set by the key before the sequence.
                    state_.inSequence = true;
                    break;
                case YAML_SEQUENCE_END_EVENT:
                    Trace("There was a sequence end.\nl");
                    state_.inSequence = false;
                    break;
                case YAML_MAPPING_START_EVENT:
                    Trace("There was a mapping start.\nl");
                    // HandleKey compares this depth with 0 to decide whether section and array
                    // names count as keys.
                    ++state_.depth;
                    break;
                case YAML_MAPPING_END_EVENT:
                    Trace("There was a mapping end.\nl");
                    --state_.depth;
                    break;
            }
        }
        Trace("Now YAML reading ended somehow.\nl");
    } catch (const ReadFailure& failure) {
        // Values stored before the failure remain in module_, and control goes on to the stride
        // check; the result is false only if the user cancels there.
        WindowTools::ShowError(dialogs_, failure.text);
    }
    return WarnAboutStrides();
}

bool ModuleReader::WarnAboutStrides() {
    // The stride stays as read, so that every page reads the table as the
    // file describes it; the user is told once per handler what it means.
    for (const auto& keys : {std::span<const HandlerKey>(kLevelHandlerKeys),
                             std::span<const HandlerKey>(kOtherHandlerKeys)}) {
        for (const HandlerKey& key : keys) {
            const uint32_t stride = (module_.*key.handler).stride;
            // A handler whose pointerPad the file does not give keeps the default stride of 2 and
            // raises no question. Strides 0 and 1 do.
            if (stride >= 2) {
                continue;
            }
            const std::string text = CommonTools::JoinStrings(
                key.key, ": pointerPad ", std::to_string(stride), kSmallStrideText);
            // A nonzero answer is Cancel. It ends the program at once, so handlers later in the
            // tables are not asked about.
            if (WindowTools::AskOkCancel(dialogs_, text, 0, "pointerPad") != 0) {
                dialogs_.EndProgram(kQuitExitCode);
                return false;
            }
        }
    }
    return true;
}

bool ModuleReader::HandleScalar(std::string_view text) {
    Trace(CommonTools::JoinStrings("There was a SCALAR: ", text, "\nl"));
    // HandleKey must run first, and not only to find keys: in the bank and miscData sections it
    // sets the width even when it returns false, and HandleValue then stores with that width.
    if (HandleKey(text) || HandleValue(text)) {
        return true;
    }
    // OK ignores the scalar; Cancel quits.
    // The scalar is the caption; a file can hold one of any length.
    if (WindowTools::AskOkCancel(dialogs_, kUnrecognisedText, 0, CommonTools::Shortened(text)) !=
        0) {
        dialogs_.EndProgram(kQuitExitCode);
        return false;
    }
    return true;
}

// Returns true when the text is a key at the current place in the file, after recording what it
// selects. False means "not a key here", which is the normal result for a number.
bool ModuleReader::HandleKey(std::string_view text) {
    if (state_.depth == 0) {
        for (const SectionKey& key : kSectionKeys) {
            if (text == key.key) {
                state_.section = key.section;
                return true;
            }
        }
        if (std::optional<KeyTarget> array = ArrayTarget(module_, text)) {
            // Leaving the section keeps its rules off the array's values. If unitSpriteAddress
            // followed pointerHandlersBanks with that section still set, the width would fall back
            // to 8 and 0x8123 would be stored as 0x23.
            state_.section = ModuleReaderState::kNoSection;
            state_.target = array->target;
            state_.width = array->width;
            return true;
        }
    }
    if (state_.section == ModuleReaderState::kLevelHandlers) {
        for (const HandlerKey& key : kLevelHandlerKeys) {
            if (text == key.key) {
                // Only selects the handler. The target changes when one of its sub-keys follows,
                // so a handler key has to precede its sub-keys.
                state_.handler = &(module_.*key.handler);
                return true;
            }
        }
    }
    if (state_.section == ModuleReaderState::kOtherHandlers) {
        for (const HandlerKey& key : kOtherHandlerKeys) {
            if (text == key.key) {
                state_.handler = &(module_.*key.handler);
                return true;
            }
        }
    }
    if (state_.section == ModuleReaderState::kLevelHandlers ||
        state_.section == ModuleReaderState::kOtherHandlers) {
        for (size_t index = 0; index < std::size(kSubKeys); ++index) {
            if (text == kSubKeys[index]) {
                // A sub-key before any handler key has no field to fill: it
                // is not a key there and gets the warning like a misspelt
                // key, so the mistake in the file is shown.
                if (state_.handler == nullptr) {
                    return false;
                }
                // The target points straight into the selected handler, so the value that follows
                // is written there without another lookup.
                KeyTarget field = SubKeyTarget(*state_.handler, index);
                state_.target = field.target;
                state_.width = field.width;
                return true;
            }
        }
    }
    if (state_.section == ModuleReaderState::kHandlerBanks) {
        // Every scalar of this section, key or value, is 8 bits wide.
        state_.width = 8;
        for (const BankKey& key : kBankKeys) {
            if (text == key.key) {
                // The target covers the whole bank array, so a sequence after the key fills it
                // from the first element on.
                state_.target = Target(std::span<uint8_t>((module_.*key.bankMap).banks));
                return true;
            }
        }
    }
    if (state_.section == ModuleReaderState::kMiscData) {
        // Every scalar of this section, key or value, is 32 bits wide.
        state_.width = 32;
        for (const MiscKey& key : kMiscKeys) {
            if (text == key.key) {
                state_.target = Target(std::span<uint32_t>(&(module_.*key.scalar), 1));
                return true;
            }
        }
    }
    return false;
}

// Accepts a number or an empty scalar and stores it at the current target. Other text, such as
// "-1", returns false and leads to the warning in HandleScalar.
bool ModuleReader::HandleValue(std::string_view text) {
    // Tested before the decimal branch, since "0x" also starts with a digit and would be read
    // there as 0, stopping at the x.
    if (text.size() >= 2 && text.substr(0, 2) == "0x") {
        Store(CommonTools::ParseHex(text.substr(2)));
        return true;
    }
    // A key with nothing after it counts as 0. This test also keeps text[0] below from reading an
    // empty view.
    if (text.empty()) {
        Store(0);
        return true;
    }
    if (text[0] >= '0' && text[0] <= '9') {
        // Decimal digits up to the first other character; a number too large
        // for 32 bits keeps its value modulo 2^32 (then the width applies).
        uint32_t value = 0;
        for (char c : text) {
            if (c < '0' || c > '9') {
                break;
            }
            // Unsigned arithmetic wraps without undefined behaviour: "4294967297" gives 1. Text
            // such as "128abc" gives 128.
            value = value * 10u + static_cast<uint32_t>(c - '0');
        }
        Store(value);
        return true;
    }
    return false;
}

void ModuleReader::Store(uint32_t value) {
    // Width 32 has its own case because shifting a 32-bit value by 32 is undefined. With width 8
    // the mask is 0xFF, and 0x1A5 is stored as 0xA5.
    const uint32_t mask = state_.width >= 32 ? 0xFFFFFFFFu : (1u << state_.width) - 1u;
    state_.target.Put(value & mask);
    // Outside a sequence the target stays where it is, so a second value without a new key would
    // overwrite the first.
    if (state_.inSequence) {
        state_.target.Advance();
    }
}

void ModuleReader::Trace(std::string_view text) const {
    // The sink is optional; calling an empty std::function would throw std::bad_function_call.
    if (trace_) {
        trace_(text);
    }
}

}  // namespace fenmap
