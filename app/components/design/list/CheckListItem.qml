// A row with a check box; a tap anywhere on the row toggles the value.
import QtQuick
import Korvella.Design
import Korvella.Components

ListItem {
    id: row
    property bool value: false
    property var changeHandler: null

    tapHandler: function() { if (typeof row.changeHandler === "function") row.changeHandler(!row.value) }
    trailing: Component {
        // The box stays active when the row is disabled.
        AppCheckbox {
            objectName: "checkBox"
            value: row.value
            changeHandler: function(v) {
                if (typeof row.changeHandler === "function")
                    row.changeHandler(v === true)
            }
        }
    }
}
