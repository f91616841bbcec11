// The preference keys the application itself reads and writes, each named once. The shop
// stores a bought item under the item's name, so it refuses every key listed here; a key
// added here is refused with the rest.
#pragma once

#include <array>
#include <string_view>

namespace antariksa {

inline constexpr std::string_view kScore = "skor";
inline constexpr std::string_view kFirstScoreGiven = "awal";  // 1 once the first score is written
inline constexpr std::string_view kMusicOn = "volume_bgm";
inline constexpr std::string_view kMusicVolume = "bgm_volume";  // the volume the music plays at
// Reset at every start of the application for the scenes that read them.
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kVoiceVolume = "voicevolume";
inline constexpr std::string_view kMusicSettingVolume = "musicvolume";
inline constexpr std::string_view kVolume = "volume";
inline constexpr std::string_view kEffectVolume = "volumeefek";
inline constexpr std::string_view kNoticeShown = "informasi_awal";
inline constexpr std::string_view kCharacter = "character";  // the board's chosen character card
inline constexpr std::string_view kHeldNumber = "isdragging";
inline constexpr std::string_view kPairsRight = "pasang_benar";
inline constexpr std::string_view kPairsWrong = "pasang_salah";
inline constexpr std::string_view kWrongDrops = "puzzle salah";
inline constexpr std::string_view kQuizAsked = "kuis ditanya";  // one bit per question of the round
inline constexpr std::string_view kQuizRight = "kuis benar";
inline constexpr std::string_view kQuizPoints = "kuis poin";

// Every key above.
inline constexpr std::array kApplicationKeys{
    kScore,       kFirstScoreGiven,    kMusicOn,    kMusicVolume,  kSound,
    kVoiceVolume, kMusicSettingVolume, kVolume,     kEffectVolume, kNoticeShown,
    kCharacter,   kHeldNumber,         kPairsRight, kPairsWrong,   kWrongDrops,
    kQuizAsked,   kQuizRight,          kQuizPoints};

}  // namespace antariksa
