// One row of a section: leading view or glyph, title and subtitle, a trailing view, a tap action and the
// disabled look. Style and disabled state come from the nearest FormSection unless the row sets its own.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    // One copy of the token set per item; each colour read is then cheap. The face finds it from the nearest
    // theme without giving each row an attached theme of its own.
    readonly property alias colors: area.colors

    property string title: ""
    property string subtitle: ""
    // Custom title and subtitle views; they replace the texts.
    property Component titleItem: null
    property Component subtitleItem: null
    property int subtitleWeight: 400
    property int titleMaxLines: 1
    property int subtitleMaxLines: 1
    property bool subtitleElide: true
    property Component leading: null
    property int leadingIcon: 0
    property Component trailing: null
    // Room kept at the trailing end for a view that a derived row places itself (cheaper than a Loader), and
    // that view's height, which a row of its own height grows to.
    property real trailingReserve: 0
    property real trailingReserveHeight: 0
    property var tapHandler: null
    property var tapDownHandler: null
    property bool defaultHeight: true
    // Nothing (undefined) takes the section's.
    property var disabled: undefined
    property bool selected: false
    property var selectedColor: undefined
    property bool rounded: false
    property var listStyle: undefined
    property bool desktop: FormRules.desktopForm

    property Item section: null
    // The row's helpers live on ListItemParts: a function declared here would be made again for every row. The
    // face hands them the changes of the settings that make views (and takes the section as the row moves),
    // rather than each row holding a handler for each.
    Component.onCompleted: {
        section = ListItemParts.findSection(row)
        _viewsReady = true
        ListItemParts.placeSurface(row)
        if (titleItem !== null || subtitleItem !== null || trailing !== null)
            ListItemParts.useParts(row)
        if (leading !== null || leadingIcon > 0)
            _leadingView = ListItemParts.makeLeading(row)
    }

    // The resting face (texts, chevron, hover and press) is one C++ item. A row with a custom title, subtitle or
    // trailing view takes the QML parts instead, for good once it has had one: few rows do.
    property Item _content: null

    // The custom title and subtitle views are rare: each is made only when set, in its text's place in the
    // text block, rather than every row holding an empty Loader for each.
    property bool _viewsReady: false
    property Item _titleView: null
    property Item _subtitleView: null
    // The leading view, likewise, only on a row that has one: most rows have none.
    property Item _leadingView: null
    // The derived values are the face's: it follows the row's settings and the section's.
    readonly property alias _leadingRoom: area.leadingRoom
    readonly property alias resolvedStyle: area.resolvedStyle
    readonly property alias resolvedDisabled: area.resolvedDisabled
    readonly property alias tappable: area.tappable
    readonly property alias spacer: area.spacer
    readonly property alias cornerRadius: area.cornerRadius
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    // The face, for a derived row that hangs its own parts on it.
    readonly property alias _face: area

    // The height the row's views ask for, without its paddings; a derived row whose texts may wrap grows to it.
    readonly property alias contentImplicitHeight: area.contentImplicitHeight
    implicitWidth: 360
    implicitHeight: area.rowImplicitHeight
    opacity: area.rowOpacity

    // Only a row with a selected colour ever fills its surface: the others make none (nor its animation).
    property Item _surface: null
    ListItemFace {
        id: area
        objectName: "rowArea"
        row: row
        onPressedAt: (point) => {
            if (!row.resolvedDisabled && typeof row.tapDownHandler === "function")
                row.tapDownHandler(point)
        }
        onClicked: if (row.tappable) row.tapHandler()
    }
}
