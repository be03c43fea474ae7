/*
 * Keeps a constant table of interface words in seven languages and answers lookups by key.
 * DesktopWord finds the row for a key and takes the text in the language's column, IsDesktopWord
 * asks just whether the row exists, and DesktopWordKeys lists the keys, which DesktopLabel
 * registers as the choices for its Word field. Other code shares the keys by spelling:
 * GameSettings::Text asks for "On", "Off", "Auto" and the window modes, so renaming a key here
 * means changing its users as well. The lookups change no state and need no set-up call first.
 */
#include "menus/DesktopWords.h"

#include <array>

#include "menus/WordTable.h"

namespace hush {

namespace {
// The texts of a row stand in the order English, Chinese, Russian, German, Turkish, Spanish,
// Japanese and are picked by position, so leaving one out would move the later ones into the wrong
// language. A lookup yields a single row, so a key must appear once. That is why similar words
// have separate keys: "Settings" holds the capitals of the pause menu and "SettingsControl" the
// name of the action, while "MoveLeft" is a movement and "Left" a direction in a caption. A key is
// an identifier, not the English text: "ReleaseCursor" reads "Pause".
constexpr WordRow kRows[] = {
    // pause menu
    {"Paused", {"PAUSED", "已暂停", "ПАУЗА", "PAUSE", "DURAKLATILDI", "PAUSA", "一時停止"}},
    {"Resume", {"RESUME", "继续", "ПРОДОЛЖИТЬ", "WEITER", "DEVAM", "CONTINUAR", "再開"}},
    {"Settings", {"SETTINGS", "设置", "НАСТРОЙКИ", "EINSTELLUNGEN", "AYARLAR", "AJUSTES", "設定"}},
    {"MainMenu", {"MAIN MENU", "主菜单", "ГЛАВНОЕ МЕНЮ", "HAUPTMENÜ", "ANA MENÜ", "MENÚ PRINCIPAL", "メインメニュー"}},
    {"Quit", {"QUIT", "退出游戏", "ВЫЙТИ", "BEENDEN", "ÇIK", "SALIR", "終了"}},
    {"Controls", {"CONTROLS", "按键", "УПРАВЛЕНИЕ", "STEUERUNG", "KONTROLLER", "CONTROLES", "操作"}},
    {"Reset", {"RESET", "恢复默认", "СБРОС", "ZURÜCKSETZEN", "SIFIRLA", "RESTABLECER", "リセット"}},
    {"PressKey", {"Press a key…", "请按键…", "Нажмите клавишу…", "Taste drücken…", "Bir tuşa basın…",
                  "Pulsa una tecla…", "キーを押してください…"}},
    {"Conflict", {"also used by", "与此冲突：", "также у", "auch belegt von", "şununla çakışıyor:",
                  "también en", "重複："}},
    // settings rows
    {"MasterVolume", {"Master volume", "主音量", "Общая громкость", "Gesamtlautstärke", "Ana ses", "Volumen general", "全体音量"}},
    {"EffectsVolume", {"Effects volume", "音效音量", "Громкость эффектов", "Effektlautstärke", "Efekt sesi", "Volumen de efectos", "効果音量"}},
    {"MusicVolume", {"Music volume", "音乐音量", "Громкость музыки", "Musiklautstärke", "Müzik sesi", "Volumen de música", "音楽音量"}},
    {"FieldOfView", {"Field of view", "视野", "Поле зрения", "Sichtfeld", "Görüş alanı", "Campo de visión", "視野角"}},
    {"MouseSensitivity", {"Mouse sensitivity", "鼠标灵敏度", "Чувствительность мыши", "Mausempfindlichkeit", "Fare hassasiyeti", "Sensibilidad del ratón", "マウス感度"}},
    {"PadSensitivity", {"Pad sensitivity", "手柄灵敏度", "Чувствительность геймпада", "Controller-Empfindlichkeit", "Kol hassasiyeti", "Sensibilidad del mando", "パッド感度"}},
    {"InvertX", {"Invert X", "反转水平视角", "Инверсия X", "X invertieren", "X'i ters çevir", "Invertir X", "左右反転"}},
    {"InvertY", {"Invert Y", "反转垂直视角", "Инверсия Y", "Y invertieren", "Y'yi ters çevir", "Invertir Y", "上下反転"}},
    {"HeadBob", {"Head bob", "镜头晃动", "Покачивание камеры", "Kopfwippen", "Kafa sallanması", "Balanceo de cámara", "視点の揺れ"}},
    {"CameraShake", {"Camera shake", "镜头震动", "Тряска камеры", "Kamerawackeln", "Kamera sarsıntısı", "Temblor de cámara", "カメラの振動"}},
    {"Brightness", {"Brightness", "亮度", "Яркость", "Helligkeit", "Parlaklık", "Brillo", "明るさ"}},
    {"WindowMode", {"Window mode", "窗口模式", "Режим окна", "Fenstermodus", "Pencere modu", "Modo de ventana", "ウィンドウモード"}},
    {"Resolution", {"Resolution", "分辨率", "Разрешение", "Auflösung", "Çözünürlük", "Resolución", "解像度"}},
    {"RenderScale", {"Render scale", "渲染比例", "Масштаб рендера", "Renderskalierung", "Görüntü ölçeği", "Escala de render", "描画スケール"}},
    {"Vsync", {"Vsync", "垂直同步", "Вертикальная синхр.", "VSync", "Dikey senkron", "Sincronización vertical", "垂直同期"}},
    {"Captions", {"Captions", "字幕", "Субтитры", "Untertitel", "Altyazılar", "Subtítulos", "字幕"}},
    {"PauseOnFocusLoss", {"Pause in background", "后台时暂停", "Пауза в фоне", "Pause im Hintergrund", "Arka planda duraklat", "Pausa en segundo plano", "非アクティブ時に一時停止"}},
    {"Language", {"Language", "语言", "Язык", "Sprache", "Dil", "Idioma", "言語"}},
    // values
    {"On", {"On", "开", "Вкл.", "An", "Açık", "Sí", "オン"}},
    {"Off", {"Off", "关", "Выкл.", "Aus", "Kapalı", "No", "オフ"}},
    {"Auto", {"Auto", "自动", "Авто", "Auto", "Otomatik", "Auto", "自動"}},
    {"Windowed", {"Windowed", "窗口", "В окне", "Fenster", "Pencere", "Ventana", "ウィンドウ"}},
    {"Borderless", {"Borderless", "无边框", "Без рамки", "Rahmenlos", "Çerçevesiz", "Sin bordes", "ボーダーレス"}},
    {"Fullscreen", {"Fullscreen", "全屏", "Полный экран", "Vollbild", "Tam ekran", "Pantalla completa", "フルスクリーン"}},
    {"BarelyVisible", {"barely visible", "勉强可见", "едва видно", "kaum sichtbar", "zar zor görünür", "apenas visible", "かろうじて見える"}},
    {"ClearlyVisible", {"clearly visible", "清晰可见", "хорошо видно", "deutlich sichtbar", "açıkça görünür", "claramente visible", "はっきり見える"}},
    // bindable actions
    {"MoveForward", {"Forward", "前进", "Вперёд", "Vorwärts", "İleri", "Adelante", "前進"}},
    {"MoveBack", {"Back", "后退", "Назад", "Rückwärts", "Geri", "Atrás", "後退"}},
    {"MoveLeft", {"Left", "向左", "Влево", "Links", "Sol", "Izquierda", "左"}},
    {"MoveRight", {"Right", "向右", "Вправо", "Rechts", "Sağ", "Derecha", "右"}},
    {"Use", {"Use", "使用", "Использовать", "Benutzen", "Kullan", "Usar", "使う"}},
    {"ReleaseCursor", {"Pause", "暂停", "Пауза", "Pause", "Duraklat", "Pausa", "一時停止"}},
    {"Drop", {"Drop", "丢下", "Бросить", "Fallen lassen", "Bırak", "Soltar", "捨てる"}},
    {"Crouch", {"Crouch / stand", "蹲下/站起", "Присесть / встать", "Ducken / aufstehen", "Eğil / kalk", "Agacharse / levantarse", "しゃがむ／立つ"}},
    {"Drink", {"Drink", "喝", "Выпить", "Trinken", "İç", "Beber", "飲む"}},
    {"SpeedBoost", {"Speed boost", "加速", "Ускорение", "Tempo-Schub", "Hız artışı", "Acelerón", "スピードアップ"}},
    {"SettingsControl", {"Settings", "设置", "Настройки", "Einstellungen", "Ayarlar", "Ajustes", "設定"}},
    {"Shoot", {"Shoot", "射击", "Выстрел", "Schießen", "Ateş et", "Disparar", "撃つ"}},
    // reticle prompts
    {"Take", {"Take", "拿起", "Взять", "Nehmen", "Al", "Coger", "取る"}},
    {"Open", {"Open", "打开", "Открыть", "Öffnen", "Aç", "Abrir", "開ける"}},
    {"Hide", {"Hide", "躲藏", "Спрятаться", "Verstecken", "Saklan", "Esconderse", "隠れる"}},
    // captions
    {"GrannySteps", {"Grandmother's footsteps", "奶奶的脚步声", "Шаги бабушки", "Schritte der Großmutter", "Büyükannenin ayak sesleri", "Pasos de la abuela", "おばあさんの足音"}},
    {"GrandpaSteps", {"Grandfather's footsteps", "爷爷的脚步声", "Шаги дедушки", "Schritte des Großvaters", "Büyükbabanın ayak sesleri", "Pasos del abuelo", "おじいさんの足音"}},
    {"DogSteps", {"The dog's paws", "狗的脚步声", "Шаги собаки", "Pfoten des Hundes", "Köpeğin pati sesleri", "Pasos del perro", "犬の足音"}},
    {"GrannyLaughs", {"Grandmother laughs", "奶奶在笑", "Бабушка смеётся", "Die Großmutter lacht", "Büyükanne gülüyor", "La abuela se ríe", "おばあさんが笑う"}},
    {"GrandpaLaughs", {"Grandfather laughs", "爷爷在笑", "Дедушка смеётся", "Der Großvater lacht", "Büyükbaba gülüyor", "El abuelo se ríe", "おじいさんが笑う"}},
    {"DoorOpens", {"A door opens", "门开了", "Открывается дверь", "Eine Tür geht auf", "Bir kapı açılıyor", "Se abre una puerta", "ドアが開く"}},
    {"DogBarks", {"The dog barks", "狗在叫", "Собака лает", "Der Hund bellt", "Köpek havlıyor", "El perro ladra", "犬が吠える"}},
    {"DogGrowls", {"The dog growls", "狗在低吼", "Собака рычит", "Der Hund knurrt", "Köpek hırlıyor", "El perro gruñe", "犬がうなる"}},
    {"SomethingBreaks", {"Something breaks", "有东西碎了", "Что-то ломается", "Etwas zerbricht", "Bir şey kırılıyor", "Algo se rompe", "何かが壊れる"}},
    {"CarEngine", {"The car engine", "汽车引擎声", "Двигатель машины", "Der Automotor", "Arabanın motoru", "El motor del coche", "車のエンジン"}},
    {"Radio", {"The radio plays", "收音机在响", "Играет радио", "Das Radio spielt", "Radyo çalıyor", "Suena la radio", "ラジオが鳴る"}},
    {"Left", {"left", "左侧", "слева", "links", "solda", "izquierda", "左"}},
    {"Right", {"right", "右侧", "справа", "rechts", "sağda", "derecha", "右"}},
    {"Behind", {"behind", "身后", "сзади", "hinten", "arkada", "detrás", "後ろ"}},
    {"Ahead", {"ahead", "前方", "впереди", "vorn", "önde", "delante", "前"}},
};
}  // namespace

// Two steps: the key selects the row, the language selects the column. "Resume" in "German" takes
// column 3 of its row and gives "WEITER"; a key without a row, say "Foo", comes back as "Foo". The
// lifetime of the result differs between the two cases: a found text is a literal that lasts as
// long as the program, but an unknown key is the caller's own view, valid no longer than the
// caller's string. Copy the result if it has to be kept.
std::string_view DesktopWord(std::string_view word, std::string_view language) {
    const WordRow* row = FindWordRow(kRows, word);
    // The column indexes the row directly, so WordColumn has to stay within 0 to 6 for any
    // language name it is given.
    return row ? row->text[WordColumn(language)] : word;
}

// Needed because the result of DesktopWord cannot show whether a row was found: "Brightness" in
// English reads the same as its key, just as an unknown word would.
bool IsDesktopWord(std::string_view word) { return FindWordRow(kRows, word) != nullptr; }

// The keys come in table order, with the pause menu first and the caption directions last. Callers
// get a reference to one shared list, so they must copy it to sort or filter it, as
// DesktopLabel::Register does when it needs owned strings.
const std::vector<std::string_view>& DesktopWordKeys() {
    // Built on the first call and reused by later ones; the language initialises a local static
    // once, even when two threads arrive together.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        // Copies the views but not the characters: they point at the literals in kRows, which
        // outlive the list.
        for (const WordRow& r : kRows) k.push_back(r.word);
        return k;
    }();
    return keys;
}

}  // namespace hush
