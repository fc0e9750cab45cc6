// One titled group of hub rows: icon, text and chevron each; a tap reports the row's key.
import QtQuick
import Korvella.Design
import Korvella.Components

FormSection {
    id: section
    property var entries: []
    signal opened(string key)

    Repeater {
        model: section.entries
        ListItemWithChevron {
            required property var modelData
            objectName: "hubRow_" + modelData.key
            title: modelData.text
            leadingIcon: modelData.icon
            tapHandler: () => section.opened(modelData.key)
        }
    }
}
