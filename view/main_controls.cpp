/*
 * Turns one entry of kMainControls into a Look. It reads that control's field out of the model
 * through the stored member pointer, then hands it to the look function for its kind along with
 * its number.
 */
#include "view/main_controls.h"

namespace nemoka::view {

const char* kind_name(ControlKind kind) {
  switch (kind) {
    case ControlKind::Shape: return "shape";
    case ControlKind::Button: return "button";
    case ControlKind::Frame: return "frame";
    case ControlKind::Option: return "option";
    case ControlKind::Label: break;
  }
  // Label, and any value outside the enum, end here.
  return "label";
}

Look control_look(const MainControl& control, const Form1Controls& form, const TwipScale& scale, int frame_width) {
  const Control& model = form.*control.model;
  switch (control.kind) {
    case ControlKind::Shape: return shape_look(control.number, model, scale);
    case ControlKind::Button: return button_look(control.number, model, scale);
    case ControlKind::Frame: return frame_look(model, scale);
    // Option numbers run 1..3 in kMainControls, while option_look indexes kOptions from 0, hence
    // the minus one.
    case ControlKind::Option: return option_look(control.number - 1, model, frame_width, scale);
    case ControlKind::Label: break;
  }
  return label_look(control.number, model, scale);
}

}  // namespace nemoka::view
