#!/usr/bin/env python3
"""Writes the small sample datasets of examples/: a trajectory table, the road network in the
same frame and the same traffic as an SSAM file. A braking leader makes a queue on the main
road and a side road crosses it, so the analyses find collisions with vehicles and obstacles."""
import math
import os

DT = 0.5
ISTANTI = 41                       # 0 to 20 s
QUI = os.path.dirname(os.path.abspath(__file__))
ESEMPI = os.path.join(QUI, '..', 'examples')
# The SSAM reader moves its data so that the smallest rear or front x is 10 and the lowest
# corner lies at y = 20, with y reversed: the scene is placed where that move is none, so
# one network fits both files. The last car of the queue starts with its rear at x = 10 and
# the side road's cars leave at y = 20. Every coordinate is a multiple of 1/8 m, which three
# decimals write exactly and the reader's single-precision sums near 1e6 (steps of 1/16 m)
# keep: both files give the same rectangles to the last bit.
X_CODA = 10.0                      # rear of the last car of the queue at 0 s
Y_USCITA = 20.0                    # side-road cars leave the scene here
Y_STRADA = 50.0                    # centre of the eastbound lane, y downward
X_INCROCIO = 114.375               # centre of the northbound side road
X_FINE = 170.0                     # east end of the main road, within the drawn work area
RIFLESSO = 200.0                   # SSAM frame: y north = RIFLESSO - y
AUTO = (4.375, 1.75)               # length, width
AUTOBUS = (11.0, 2.5)
AUTO_LATERALE = (4.25, 1.75)


def ottavo(x):
    return round(x * 8) / 8


def numero(x, cifre=3):
    return f'{x:.{cifre}f}'.rstrip('0').rstrip('.').replace('.', ',') or '0'


def principale(i, t):
    """Vehicles 1-6 eastbound; vehicle 1 brakes from 4 s and stops, the others follow."""
    x0 = X_CODA + AUTO[0] + 14.0 * (6 - i)
    v0 = 50 / 3.6
    fermata = 4.0 + 0.3 * (i - 1)
    dec = 6.5 - 0.4 * (i - 1)
    if t <= fermata:
        return x0 + v0 * t, v0 * 3.6
    tf = min(t - fermata, v0 / dec)
    return x0 + v0 * fermata + v0 * tf - dec * tf * tf / 2, max(0.0, v0 - dec * tf) * 3.6


def laterale(i, t):
    """Vehicles 7-9 northbound (towards smaller y), crossing the main road."""
    partenza = 2.0 + 5.0 * (i - 7)
    v = 36 / 3.6
    y = 110.0 - v * max(0.0, t - partenza)   # multiples of 5 m at the instants
    return y, v * 3.6 if t >= partenza else 0.0


def stati():
    """(time, id, rear centre x, y, heading, speed, length, width) of every vehicle present."""
    for k in range(ISTANTI):
        t = k * DT
        for i in range(1, 7):
            x, v = principale(i, t)
            lung, larg = AUTOBUS if i == 4 else AUTO
            yield t, i, ottavo(x - lung), Y_STRADA, 0.0, v, lung, larg
        for i in range(7, 10):
            y, v = laterale(i, t)
            lung, larg = AUTO_LATERALE
            if Y_USCITA <= y <= 110.0:
                yield t, i, X_INCROCIO, y + lung, 270.0, v, lung, larg


def spigoli(x, y, ang, lung, larg):
    a = math.radians(ang)
    c, s = math.cos(a), math.sin(a)
    p0 = (x - larg / 2 * s, y + larg / 2 * c)
    p1 = (p0[0] + lung * c, p0[1] + lung * s)
    p2 = (p1[0] + larg * s, p1[1] - larg * c)
    p3 = (p0[0] + larg * s, p0[1] - larg * c)
    return p0, p1, p2, p3


def tabella():
    righe = ['TABELLA RISULTATI TEMPORALI - esempio: coda e incrocio',
             '\t'.join(['istante', 'identificativo', 'Modello', 'Peso', 'Velocità',
                        'Vehicle_Corner_TopLeft_X', 'Vehicle_Corner_TopLeft_Y', 'Vehicle_Width',
                        'Vehicle_Height', 'Vehicle_RotationAngle', 'Vehicle_Corner_TopRight_X',
                        'Vehicle_Corner_TopRight_Y', 'Vehicle_Corner_BottomRight_X',
                        'Vehicle_Corner_BottomRight_Y', 'Vehicle_Corner_BottomLeft_X',
                        'Vehicle_Corner_BottomLeft_Y', 'Corsia']),
             '\t'.join(['[s]', '[]', '[]', '[kg]', '[km/h]', '[m]', '[m]', '[m]', '[m]', '[°]',
                        '[m]', '[m]', '[m]', '[m]', '[m]', '[m]', '[]'])]
    for t, i, x, y, ang, v, lung, larg in stati():
        p = spigoli(x, y, ang, lung, larg)
        righe.append('\t'.join([numero(t, 1), str(i), 'autobus' if lung > 7 else 'compatta',
                                '0' if i % 2 else '1250', numero(v, 2),
                                numero(p[0][0]), numero(p[0][1]), numero(lung), numero(larg),
                                numero(ang), numero(p[1][0]), numero(p[1][1]), numero(p[2][0]),
                                numero(p[2][1]), numero(p[3][0]), numero(p[3][1]), '1']))
    return righe


def rettangolo(x0, y0, x1, y1):
    return [x0, y1, x1, y1, x1, y0, x0, y0]


def rete():
    righe = ['RETE esempio: strada principale verso est e strada laterale; tipo, spigoli 0-3 (x, y) [m], angolo [°]']
    def riga(tipo, punti, angolo=None):
        campi = [tipo] + [numero(p) for p in punti] + ([numero(angolo)] if angolo is not None else [])
        righe.append('\t'.join(campi))
    riga('arco', rettangolo(0, Y_STRADA - 3.5, X_FINE, Y_STRADA + 1.75))
    riga('arco', rettangolo(X_INCROCIO - 1.75, 0, X_INCROCIO + 1.75, 120))
    # elastic guard rails along the north edge, with a gap for the side road
    riga('elastico', rettangolo(0, Y_STRADA - 4.0, X_INCROCIO - 3, Y_STRADA - 3.7), 0)
    riga('elastico', rettangolo(X_INCROCIO + 3, Y_STRADA - 4.0, X_FINE, Y_STRADA - 3.7), 0)
    # rigid walls along the south edge and a pole at the corner
    riga('rigido', rettangolo(0, Y_STRADA + 2.2, X_INCROCIO - 3, Y_STRADA + 2.6), 0)
    riga('rigido', rettangolo(X_INCROCIO + 3, Y_STRADA + 2.2, X_FINE, Y_STRADA + 2.6), 0)
    riga('rigido', rettangolo(X_INCROCIO + 2.5, Y_STRADA + 6, X_INCROCIO + 2.9, Y_STRADA + 6.4), 0)
    return righe


def ssam():
    righe = ['SSAM trajectory data - esempio', 'Scenario,esempio', 'Units,metric',
             'Time step [s],0.5'] + [f'Header,{n}' for n in range(5, 16)]
    ultimo = None
    for t, i, x, y, ang, v, lung, larg in stati():
        if t != ultimo:
            righe.append(f'{t:.1f}')
            ultimo = t
        a = math.radians(ang)
        fx, fy = x + lung * math.cos(a), y + lung * math.sin(a)
        righe.append(','.join([f'{t:.1f}', str(i), '1', '1', f'{fx:.3f}', f'{RIFLESSO - fy:.3f}',
                               f'{x:.3f}', f'{RIFLESSO - y:.3f}', f'{lung:g}', f'{larg:g}',
                               f'{v:.2f}', '0.000']))
    return righe


def controlla_riquadro():
    """The placement above, checked on what is written: a later change of the traffic that
    moved the smallest x or the lowest corner would put the SSAM file beside the network."""
    punti, spig = [], []
    for t, i, x, y, ang, v, lung, larg in stati():
        a = math.radians(ang)
        punti += [x, x + lung * math.cos(a)]
        spig += [p for p in spigoli(x, y, ang, lung, larg)]
    assert round(min(punti), 9) == X_CODA, min(punti)
    assert round(min(p[1] for p in spig), 9) == Y_USCITA, min(p[1] for p in spig)
    for p in spig:
        assert all(abs(c * 8 - round(c * 8)) < 1e-9 for c in p), p


def scrivi(percorso, righe, bom):
    os.makedirs(os.path.dirname(percorso), exist_ok=True)
    with open(percorso, 'w', encoding='utf-8-sig' if bom else 'utf-8', newline='\n') as f:
        f.write('\n'.join(righe) + '\n')


controlla_riquadro()
scrivi(os.path.join(ESEMPI, 'incrocio_esempio.txt'), tabella(), True)
scrivi(os.path.join(ESEMPI, 'rete', 'incrocio_esempio_rete.txt'), rete(), False)
scrivi(os.path.join(ESEMPI, 'ssam', 'incrocio_esempio.csv'), ssam(), False)
