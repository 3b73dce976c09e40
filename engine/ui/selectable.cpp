/*
 * Implements the interactive controls: a common base that shows its state as a colour tint, and
 * the buttons, toggles, sliders and text fields built on it. Event handlers set flags and call
 * RefreshState, which derives the state and starts a tint only when it differs from the one shown.
 * Slider values pass through Set, which clamps, redraws and then notifies; text passes through
 * Accepts one character at a time. The WithoutNotify setters change value and picture but raise no
 * event. Overrides of the enable, disable and deselect handlers also call the base version, which
 * keeps the flags and the module's list of selectables up to date.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/font.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

// Registers members such as isOn_, value_ and text_ directly, so a write through these fields
// skips the setters with their clamping, filtering and events. The OnEnable methods bring the
// visuals in line with whatever was written.
struct SelectableFields {
    static bool Register() {
        RecordType<ColorBlock>("ColorBlock")
            .Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("selectedColor", &ColorBlock::selectedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier)
            .Field("fadeDuration", &ColorBlock::fadeDuration);
        // Registered ahead of the four controls below, which name it as their base.
        ComponentType<Selectable>("Selectable")
            .Field("interactable", &Selectable::interactable_)
            .Field("transition", &Selectable::transition)
            .Field("navigation", &Selectable::navigation)
            .Field("colors", &Selectable::colors)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Method("Select", &Selectable::Select);
        ComponentType<Button>("Button", "Selectable")
            .Field("onClick", &Button::onClick)
            .Method("Press", &Button::Press);
        ComponentType<Toggle>("Toggle", "Selectable")
            .Field("isOn", &Toggle::isOn_)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged)
            .Method("SetIsOn", &Toggle::SetIsOn);
        ComponentType<Slider>("Slider", "Selectable")
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("direction", &Slider::direction)
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("value", &Slider::value_)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Method("SetValue", &Slider::SetValue);
        ComponentType<InputField>("InputField", "Selectable")
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("text", &InputField::text_)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("contentType", &InputField::contentType)
            .Field("readOnly", &InputField::readOnly)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit)
            .Method("ActivateInputField", &InputField::ActivateInputField)
            .Method("SetText", &InputField::SetText);
        return true;
    }
};
static const bool kSelectableTypes = SelectableFields::Register();

// --- Selectable ------------------------------------------------------------------------------

void Selectable::Awake() {
    // The object's own graphic is used only if the reference is empty in both senses; one that
    // tests false but still has a raw value is left as it is.
    if (!targetGraphic && !targetGraphic.raw()) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    if (UIModule* m = UIModule::Current()) m->AddSelectable(this);
    // Forces the tint to be applied even if the state equals the last one shown, and without a
    // fade.
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    if (UIModule* m = UIModule::Current()) m->RemoveSelectable(this);
    // Cleared because a control that is switched off while held or hovered must not come back
    // looking pressed or highlighted.
    pointerInside_ = pointerDown_ = false;
    hasSelection_ = false;
    if (transition == SelectableTransition::ColorTint && targetGraphic)
        targetGraphic->CrossFadeColor(Color::white(), 0, true, true);
}

bool Selectable::IsInteractable() const {
    // Both the control's own flag and the state of its groups must allow it. This is worked out on
    // each call, not stored.
    return interactable_ && GroupStateOf(this).interactable;
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The flag is already off at this point, so a refresh caused by losing the selection finds the
    // Disabled state.
    if (!on && EventSystem::CurrentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
    RefreshState();
}

void Selectable::Select() {
    if (IsInteractable() && isActiveAndEnabled()) EventSystem::SetSelected(gameObject());
}

// The order of the tests is the priority. Pressed needs the pointer both down and inside: dragging
// off a held, selected button shows Selected, and moving back shows Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState s = currentSelectionState();
    // Returning here keeps a fade that is under way from being restarted by every event.
    if (shownOnce_ && s == shown_) return;
    shown_ = s;
    shownOnce_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Other transitions leave the graphic alone, though RefreshState still tracks the state.
    if (transition != SelectableTransition::ColorTint || !targetGraphic) return;
    Color c;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    c = c * colors.colorMultiplier;
    targetGraphic->CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Recorded even while the control is not interactable, so the right state shows as soon as it
    // is again.
    pointerInside_ = true;
    RefreshState();
}
void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}
void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Select();
    pointerDown_ = true;
    RefreshState();
}
void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Released without asking IsInteractable, so a control disabled in mid-press does not stay
    // pressed.
    pointerDown_ = false;
    RefreshState();
}
void Selectable::OnSelect(const BaseEventData&) {
    hasSelection_ = true;
    RefreshState();
}
void Selectable::OnDeselect(const BaseEventData&) {
    hasSelection_ = false;
    RefreshState();
}

// --- Button ----------------------------------------------------------------------------------

void Button::Press() {
    // Clicks, submits and direct calls all come through here, so this one check covers them.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(this, "onClick");
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(const BaseEventData&) {
    Press();
}

// --- Toggle ----------------------------------------------------------------------------------

void Toggle::ShowGraphic(bool instant) {
    if (graphic) graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    // Shown at once and even when the value is unchanged, while SetIsOn fades over 0.1 seconds.
    ShowGraphic(true);
}

void Toggle::SetIsOn(bool on) {
    // Setting the same value raises nothing, so toggles that set one another from their listeners
    // come to rest.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic(false);
    onValueChanged.Invoke(on, this, "onValueChanged");
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(const BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

// --- Slider ----------------------------------------------------------------------------------

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Halves round away from zero: in -10..10, 2.5 becomes 3 and -2.5 becomes -3.
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    // Clamped on reading as well, because minValue and maxValue can be written directly without
    // passing through Set.
    return ClampValue(value_);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // Compared after clamping: at 10 in 0..10, setting 15 gives 10 again and raises no event.
    bool changed = nv != value_;
    value_ = nv;
    // Redrawn even when the value is unchanged, since a new limit moves the handle all the same.
    // It comes before the event, so listeners find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(nv, this, "onValueChanged");
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to give and counts as 0.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float v) {
    // Also works for reversed limits: from 10 to 0, a v of 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(v));
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    // Setting the stored value again fits it to the new limit: lowering the maximum from 10 to 5
    // turns 8 into 5 and raises the event.
    Set(value_, true);
}
void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value_, true);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // The fill is sized by its anchors, stretched across the other axis. At n = 0.3 a horizontal
    // fill spans 0..0.3, or 0.7..1 when reversed.
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float& lo = axis ? mn.y : mn.x;
        float& hi = axis ? mx.y : mx.x;
        if (reversed)
            lo = 1 - n;
        else
            hi = n;
        f->SetAnchorMin(mn);
        f->SetAnchorMax(mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Both anchors meet at this one point along the axis, so the handle keeps the length its
        // sizeDelta gives it and only its place changes.
        float at = reversed ? 1 - n : n;
        if (axis)
            mn.y = mx.y = at;
        else
            mn.x = mx.x = at;
        h->SetAnchorMin(mn);
        h->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value is measured in: the handle's or the fill's parent, else the slider.
    RectTransform* area = nullptr;
    // The parent is used because the anchors are fractions of the parent's rectangle; measuring
    // the pointer there puts the handle or fill edge under it.
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // The fraction from the left or bottom edge. With r.x = -50 and a width of 200, a local x of
    // 20 gives 0.35, or 0.65 when reversed. An area without size gives 0 instead of dividing by
    // zero.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    // A pointer dragged beyond the ends holds the value at the limit.
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // Repeats the base's check because the base returns without saying whether it took the press;
    // otherwise a right click would still move the value.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits a value written straight into the field to the limits, without raising an event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

// --- InputField ------------------------------------------------------------------------------

void InputField::SetTextWithoutNotify(const std::string& t) {
    // Each character is judged against those kept so far, so dropped ones do not count towards the
    // limit. As a DecimalNumber, "1.2.3" becomes "1.23".
    std::u32string in = DecodeUtf8(t), kept;
    for (char32_t c : in)
        if (Accepts(c, kept)) kept.push_back(c);
    text_ = EncodeUtf8(kept);
    ShowText();
}

void InputField::SetText(const std::string& t) {
    std::string before = text_;
    SetTextWithoutNotify(t);
    // The filtered text is compared, so input that comes down to what was already there raises no
    // event.
    if (text_ != before) onValueChanged.Invoke(text_, this, "onValueChanged");
}

// Judges c as if added at the end of current. Control characters, line breaks and tabs among them,
// are refused for every content type.
bool InputField::Accepts(char32_t c, const std::u32string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    // Counts code points, not UTF-8 bytes, so an accented letter held as one code point uses one
    // place. A limit of 0 or less means none.
    if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus sign is taken only as the first character.
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty()) ||
                   (c == U'.' && current.find(U'.') == std::u32string::npos);
        case ContentType::Pin:
            return c >= U'0' && c <= U'9';
        case ContentType::Alphanumeric:
            return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        default:
            return true;
    }
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) {
        // A copy is changed so that text_ keeps the real characters. Password and Pin show one
        // asterisk per code point, and the caret never becomes part of the text.
        std::string shown = text_;
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            shown = std::string(DecodeUtf8(text_).size(), '*');
        // A caret while editing, blinking twice a second.
        if (focused_ && std::fmod(caretClock_, 1.0f) < 0.5f) shown += "|";
        t->SetText(shown);
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    if (readOnly || !IsInteractable() || !isActiveAndEnabled()) return;
    // Saved only when editing begins, so a click into a field already being edited does not
    // replace the text that cancel restores.
    if (!focused_) original_ = text_;
    focused_ = true;
    caretClock_ = 0;
    // Done before SetFocusedInput: if this deselects another field that is being edited, that
    // field clears the module's focused input, and the next line then sets this one.
    if (EventSystem::CurrentSelected() != gameObject()) EventSystem::SetSelected(gameObject());
    if (UIModule* m = UIModule::Current()) m->SetFocusedInput(this);
    ShowText();
}

void InputField::DeactivateInputField() {
    // Makes a second call harmless: a submit followed by a deselect raises onEndEdit once.
    if (!focused_) return;
    // Cleared first, so ShowText drops the caret and a listener of onEndEdit finds the edit
    // finished.
    focused_ = false;
    if (UIModule* m = UIModule::Current()) m->SetFocusedInput(nullptr);
    ShowText();
    onEndEdit.Invoke(text_, this, "onEndEdit");
}

void InputField::ProcessTyping(const std::string& typed, bool backspace, bool submit, bool cancel) {
    if (!focused_) return;
    // Cancel outranks everything else in the same call: typed characters are dropped and the saved
    // text returns, with onValueChanged if it differs, then onEndEdit.
    if (cancel) {
        SetText(original_);
        DeactivateInputField();
        return;
    }
    std::u32string cur = DecodeUtf8(text_);
    bool changed = false;
    // Backspace acts before the new characters: "ab" with a backspace and a typed "c" becomes
    // "ac". It removes a whole code point, not a byte.
    if (backspace && !cur.empty()) {
        cur.pop_back();
        changed = true;
    }
    for (char32_t c : DecodeUtf8(typed))
        if (Accepts(c, cur)) {
            cur.push_back(c);
            changed = true;
        }
    if (changed) {
        text_ = EncodeUtf8(cur);
        // Restarts the blink, so the caret is visible right after a keystroke.
        caretClock_ = 0;
        ShowText();
        onValueChanged.Invoke(text_, this, "onValueChanged");
    }
    // Comes last, so characters typed along with the submit are part of the text onEndEdit
    // receives.
    if (submit) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(const BaseEventData& e) {
    // Losing the selection ends the edit and keeps what was typed.
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    // Disabling ends the edit without raising onEndEdit, keeps the text and clears the module's
    // focused input.
    if (focused_) {
        focused_ = false;
        if (UIModule* m = UIModule::Current()) m->SetFocusedInput(nullptr);
    }
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    float before = std::fmod(caretClock_, 1.0f);
    caretClock_ += Time::unscaledDeltaTime();
    // Redraws only when the caret appears or vanishes, such as when the clock goes from 0.49 to
    // 0.51, and not on every frame.
    if ((before < 0.5f) != (std::fmod(caretClock_, 1.0f) < 0.5f)) ShowText();
}

}  // namespace engine
