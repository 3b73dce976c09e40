/*
 * Fills one key-to-text table per language in the constructor and answers lookups from the one
 * that Awake picks. The texts are plain lists matched to the keys by position, so their order
 * carries the meaning. The chosen table is held as a pointer into this same object, and nothing is
 * copied until a text is returned.
 */
#include "localisation/data_base.h"

#include "engine/core/type_registry.h"

using namespace engine;

namespace {

// The nine keys, in the order of every table below.
const char* const kKeys[] = {"PPTC_title",       "PPTC_subTitle",    "PPTC_policyButton",
                             "PPTC_termsButton", "PPTC_ageQuestion", "PPTC_age15",
                             "PPTC_age16",       "PPTC_accept",      "PPTC_play"};

// Pairs the first text with the first key, the second with the second, and so on. Each list must
// hold no more texts than kKeys has entries, as the index is not checked; a shorter list would
// leave the last keys without a text. Swapping two texts puts them under each other's labels
// without any error.
DataBase::Table Make(std::initializer_list<const char*> texts) {
    DataBase::Table table;
    size_t i = 0;
    for (const char* text : texts) table.emplace(kKeys[i++], text);
    return table;
}

}  // namespace

// All the tables are built for every instance, whichever language is used. The pointer already
// aims at the English table before Awake, so an early lookup finds English text instead of
// following a null pointer.
DataBase::DataBase() {
    // The table without a language suffix is the Spanish one. It is not the fallback; TableFor
    // falls back to English.
    inGameText = Make({"información", "Política de privacidad y Términos y condiciones",
                       "Política de privacidad de Velmora", "Términos y condiciones de Velmora",
                       "¿Cuántos años tienes?", "De 0 a 15 años", "16 o más",
                       "Acepto la política de privacidad y los términos y condiciones", "Jugar"});
    inGameTextENG =
        Make({"information", "Privacity policy and Terms and conditions", "Privacy Policy of Velmora",
              "Terms and Conditions of Velmora", "How old are you?", "0 to 15 years", "16 or more",
              "I accept privacy policy and terms and conditions", "Play"});
    inGameTextRU = Make({"информация", "Политика конфиденциальности и Условия использования",
                         "Политика конфиденциальности Velmora", "Условия использования Velmora",
                         "Сколько тебе лет?", "От 0 до 15 лет", "16 или больше",
                         "Я принимаю политику конфиденциальности и условия использования", "Играть"});
    inGameTextFR = Make({"informations", "Politique de confidentialité et Conditions générales",
                         "Politique de confidentialité de Velmora", "Conditions générales de Velmora",
                         "Quel âge as-tu ?", "De 0 à 15 ans", "16 ans ou plus",
                         "J'accepte la politique de confidentialité et les conditions générales", "Jouer"});
    inGameTextPR = Make({"informação", "Política de privacidade e Termos e condições",
                         "Política de privacidade da Velmora", "Termos e condições da Velmora",
                         "Quantos anos você tem?", "De 0 a 15 anos", "16 ou mais",
                         "Aceito a política de privacidade e os termos e condições", "Jogar"});
    inGameTextIT = Make({"informazioni", "Informativa sulla privacy e Termini e condizioni",
                         "Informativa sulla privacy di Velmora", "Termini e condizioni di Velmora",
                         "Quanti anni hai?", "Da 0 a 15 anni", "16 o più",
                         "Accetto l'informativa sulla privacy e i termini e condizioni", "Gioca"});
    inGameTextDE = Make({"Information", "Datenschutzerklärung und Nutzungsbedingungen",
                         "Datenschutzerklärung von Velmora", "Nutzungsbedingungen von Velmora",
                         "Wie alt bist du?", "0 bis 15 Jahre", "16 oder älter",
                         "Ich akzeptiere die Datenschutzerklärung und die Nutzungsbedingungen", "Spielen"});
    // Written in simplified characters and used for traditional Chinese as well.
    inGameTextZH =
        Make({"信息", "隐私政策和条款与条件", "Velmora 隐私政策", "Velmora 条款与条件", "你多大了？",
              "0 至 15 岁", "16 岁或以上", "我接受隐私政策和条款与条件", "开始游戏"});
    inGameTextJAP = Make({"お知らせ", "プライバシーポリシーと利用規約", "Velmora のプライバシーポリシー",
                          "Velmora の利用規約", "あなたは何歳ですか？", "0〜15歳", "16歳以上",
                          "プライバシーポリシーと利用規約に同意します", "プレイ"});
    inGameTextCOR =
        Make({"정보", "개인정보 처리방침 및 이용약관", "Velmora 개인정보 처리방침", "Velmora 이용약관",
              "몇 살이에요?", "0~15세", "16세 이상", "개인정보 처리방침 및 이용약관에 동의합니다", "플레이"});
}

// The device language is read once here, so a change while the component lives has no effect until
// Awake runs again. The pointer stays valid as long as the component does, because it names one of
// its own members.
void DataBase::Awake() {
    inGameTextBase = &TableFor(Device::systemLanguage());
}

const DataBase::Table& DataBase::TableFor(SystemLanguage language) const {
    switch (language) {
        // The device can report Chinese in three ways, and all of them share one table.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return inGameTextZH;
        case SystemLanguage::French:
            return inGameTextFR;
        case SystemLanguage::German:
            return inGameTextDE;
        case SystemLanguage::Italian:
            return inGameTextIT;
        case SystemLanguage::Japanese:
            return inGameTextJAP;
        case SystemLanguage::Korean:
            return inGameTextCOR;
        case SystemLanguage::Portuguese:
            return inGameTextPR;
        case SystemLanguage::Russian:
            return inGameTextRU;
        case SystemLanguage::Spanish:
            return inGameText;
        // A language without a table here ends up in English. Turkish is one: the game's language
        // tables have it, this screen does not. A new table needs its own case above, or it is
        // never chosen.
        default:
            return inGameTextENG;
    }
}

// Keys must match exactly, including case: "PPTC_play" is found, "PPTC_Play" is not. An unknown
// key gives null, not an empty text, so the caller can tell the two apart. The text is returned as
// a copy.
localisation::UIText DataBase::getInGameText(const std::string& dataKey) const {
    auto it = inGameTextBase->find(dataKey);
    if (it == inGameTextBase->end()) return std::nullopt;
    return it->second;
}

namespace {
// Constructed during static initialisation to tie the class to the name "DataBase"; the variable
// itself is not read here.
const auto reg = ComponentType<DataBase>("DataBase");
}  // namespace
