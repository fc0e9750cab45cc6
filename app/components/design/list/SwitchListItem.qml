// A row with a switch. With `name` the switch shows and sets that boolean field of the enclosing form;
// otherwise it shows `value` and reports flips to `changeHandler`.
import QtQuick
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property int maxLines: 0
    property var value: false
    property var changeHandler: null
    property string name: ""
    property var disabled: undefined
    property int leadingIcon: 0
    property bool defaultHeight: true

    // A named row's field state lies beside the row; the row itself is made once whatever the name (cheaper
    // than a Loader between two forms of row). A switch's field has no validator, so no error line goes under it.
    property PowerFormItemState formItem: null
    // Only once the row is complete: the form is found up the tree the row is placed in. The name is handed
    // over, not bound: a form item on its way out must not take a later name.
    property bool completed: false
    Component.onCompleted: {
        completed = true
        ListItemParts.bindForm(root)
    }
    onNameChanged: if (completed) ListItemParts.bindForm(root)

    // A bound row took the width it is given, as its form item did.
    implicitWidth: formItem ? row.width : row.implicitWidth
    implicitHeight: row.height

    SwitchRow {
        id: row
        width: root.width
        on: root.formItem ? root.formItem.value === true : root.value === true
        report: root.formItem ? root.formItem.didChange : root.changeHandler
    }

    component SwitchRow: ListItem {
        id: row
        property bool on: false
        property var report: null
        title: root.title
        subtitle: root.subtitle
        subtitleMaxLines: root.defaultHeight ? 2 : root.maxLines
        subtitleElide: root.defaultHeight
        leadingIcon: root.leadingIcon
        defaultHeight: root.defaultHeight
        // A default-height row's subtitle may wrap to a second line. Texts taller than the row would run over
        // the next one: such a row takes its texts' height with the paddings of a row of its own height.
        implicitHeight: !root.defaultHeight || contentImplicitHeight > FormRules.rowHeight(desktop)
                        ? contentImplicitHeight + 16 : FormRules.rowHeight(desktop)
        disabled: root.disabled
        rounded: false
        selected: false
        // Placed by the row itself rather than through its trailing Loader: a settings page has many.
        trailingReserve: toggle.width
        trailingReserveHeight: toggle.height
        DesignSwitch {
            id: toggle
            readonly property bool interactive: !row.resolvedDisabled && typeof row.report === "function"
            objectName: "switch"
            x: row.width - row.spacer - width
            anchors.verticalCenter: parent.verticalCenter
            checked: row.on
            enabled: interactive
            opacity: row.resolvedDisabled ? 0.5 : 1
            onClicked: if (interactive) row.report(!row.on)
        }
    }
}
