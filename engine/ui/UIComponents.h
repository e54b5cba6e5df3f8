#pragma once
// The toolkit's component types, registered by name for object templates.
namespace hamroll::ui {
void RegisterComponents();
}
