#pragma once
// Controls the pointer can use: Selectable (the shared part: interactable, the colour-tint
// transition of its target graphic, selection), Button, Toggle, Slider and InputField. A control
// is interactable when its own flag is on and every canvas group above it allows it; one that is
// not ignores the pointer and shows its disabled colour.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class RectTransform;
class Text;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
TB_ENUM_RANGE(SelectableTransition, None, Animation)

// Which arrow keys lead away from a control (Automatic: all four); None keeps the keyboard off it.
enum class Navigation { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3 };
TB_ENUM_RANGE(Navigation, None, Automatic)

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    SelectableTransition transition = SelectableTransition::ColorTint;
    Navigation navigation = Navigation::Automatic;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    void Select();
    SelectionState currentSelectionState() const;

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnSelect(const BaseEventData& e) override;
    void OnDeselect(const BaseEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Called every frame by the interface module: follows canvas-group changes.
    void RefreshState(bool instant = false);

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    friend struct SelectableFields;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent onClick;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit(const BaseEventData& e) override;
    // Runs onClick as a click would (when active and interactable).
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;  // shown when on
    UIEventBool onValueChanged;
    void OnSubmit(const BaseEventData& e) override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;

private:
    friend struct SelectableFields;
    void ShowGraphic(bool instant);
    bool isOn_ = true;
};

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    TB_NESTED_ENUM_RANGE(Direction, LeftToRight, TopToBottom)
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEventFloat onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    void SetMaxValue(float v);
    void SetMinValue(float v);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void UpdateVisuals();

private:
    friend struct SelectableFields;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    float ClampValue(float v) const;
    float value_ = 0;
};

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    TB_NESTED_ENUM_RANGE(ContentType, Standard, Custom)
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: none
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    UIEventString onValueChanged;
    UIEventString onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The interface module: text typed and editing keys, while focused.
    void ProcessTyping(const std::string& typed, bool backspace, bool submit, bool cancel);

    void OnPointerClick(const PointerEventData& e) override;
    void OnDeselect(const BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct SelectableFields;
    bool Accepts(char32_t c, const std::u32string& current) const;
    void ShowText();
    std::string text_;
    std::string original_;
    bool focused_ = false;
    float caretClock_ = 0;
};

}  // namespace engine
